#include "app/input_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace App {

namespace {

double Uniform(std::mt19937_64& rng, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}
int Pick(std::mt19937_64& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}
// Script times are written to the millisecond; plans keep to the same grid so a written script replays
// exactly what was searched.
double Ms(double t) {
    return std::round(t * 1000.0) / 1000.0;
}

Leg RandomLeg(std::mt19937_64& rng) {
    // Upward half-plane more often: the dog stands on the ground and most of a level is above it.
    double angle = Pick(rng, 0, 3) == 0 ? Uniform(rng, -180, 180) : Uniform(rng, -10, 190);
    // Now and then a long hold: a tall level is crossed in one leg of several seconds.
    double hold = Pick(rng, 0, 5) == 0 ? Uniform(rng, 2.4, 5.0) : Uniform(rng, 0.15, 2.4);
    return Leg{angle, Ms(hold)};
}

Stretch RandomStretch(std::mt19937_64& rng) {
    Stretch s;
    int legs = Pick(rng, 0, 2) == 0 ? 2 : 1;
    if (Pick(rng, 0, 5) == 0) legs = 3;
    for (int i = 0; i < legs; ++i) s.legs.push_back(RandomLeg(rng));
    s.waitAfter = Ms(Pick(rng, 0, 2) == 0 ? Uniform(rng, 1.0, 4.0) : Uniform(rng, 0.0, 1.0));
    return s;
}

}  // namespace

std::string ScriptText(const InputPlan& plan) {
    std::string out;
    char line[96];
    double t = Ms(plan.startDelay);
    for (const Stretch& s : plan.stretches) {
        for (const Leg& leg : s.legs) {
            double a = leg.angle * std::numbers::pi / 180.0;
            std::snprintf(line, sizeof line, "%.3f stick %.3f %.3f\n", t, std::cos(a), std::sin(a));
            out += line;
            t = Ms(t + leg.seconds);
        }
        std::snprintf(line, sizeof line, "%.3f release\n", t);
        out += line;
        t = Ms(t + s.waitAfter);
    }
    return out;
}

double InputEnd(const InputPlan& plan) {
    double t = Ms(plan.startDelay), end = t;
    for (const Stretch& s : plan.stretches) {
        for (const Leg& leg : s.legs) t = Ms(t + leg.seconds);
        end = t;
        t = Ms(t + s.waitAfter);
    }
    return end;
}

InputPlan RandomPlan(std::mt19937_64& rng, int maxStretches) {
    InputPlan p;
    p.startDelay = Ms(Pick(rng, 0, 3) == 0 ? Uniform(rng, 0.2, 4.0) : 0.2);
    int n = Pick(rng, 1, std::max(1, maxStretches));
    for (int i = 0; i < n; ++i) p.stretches.push_back(RandomStretch(rng));
    return p;
}

InputPlan Mutate(const InputPlan& plan, std::mt19937_64& rng, int maxStretches, double keepUntil) {
    InputPlan p = plan;
    // The moves begun after keepUntil are free; now and then all are.
    int kept = 0;
    if (keepUntil > 0 && Pick(rng, 0, 4) != 0) {
        double t = p.startDelay;
        for (const Stretch& s : p.stretches) {
            if (t >= keepUntil) break;
            for (const Leg& leg : s.legs) t += leg.seconds;
            t += s.waitAfter;
            ++kept;
        }
    }
    int changes = Pick(rng, 1, 3);
    for (int c = 0; c < changes; ++c) {
        if (static_cast<int>(p.stretches.size()) <= kept) {
            if (static_cast<int>(p.stretches.size()) < maxStretches + 1 + kept)
                p.stretches.push_back(RandomStretch(rng));
            continue;
        }
        int what = Pick(rng, 0, 9);
        if (kept > 0 && what == 9) what = 5;  // a later start would move the moves that worked
        if (kept > 0 && what == 8 && Pick(rng, 0, 1) == 0) what = 7;
        auto& s = p.stretches[static_cast<size_t>(Pick(rng, kept, static_cast<int>(p.stretches.size()) - 1))];
        auto& leg = s.legs[static_cast<size_t>(Pick(rng, 0, static_cast<int>(s.legs.size()) - 1))];
        switch (what) {
            case 0:
            case 1:
            case 2:  // aim a little differently
                leg.angle += std::normal_distribution<double>(0, what == 2 ? 25 : 6)(rng);
                break;
            case 3:
            case 4:  // hold longer or shorter
                leg.seconds = Ms(std::clamp(leg.seconds * Uniform(rng, 0.6, 1.5), 0.05, 4.0));
                break;
            case 5:  // wait differently before the next move (timing against moving things)
                s.waitAfter = Ms(std::clamp(s.waitAfter + Uniform(rng, -0.8, 1.2), 0.0, 6.0));
                break;
            case 6:  // bend the stretch: one more leg, at its end or split from one of its legs
                if (s.legs.size() >= 8) break;
                if (Pick(rng, 0, 1) == 0) {
                    s.legs.push_back(RandomLeg(rng));
                } else {
                    Leg second = leg;
                    second.angle += Uniform(rng, -90, 90);
                    second.seconds = leg.seconds = Ms(std::max(0.05, leg.seconds / 2));
                    s.legs.insert(s.legs.begin() + (&leg - s.legs.data()) + 1, second);
                }
                break;
            case 7:  // one more move afterwards
                if (static_cast<int>(p.stretches.size()) < maxStretches + 1 + kept)
                    p.stretches.push_back(RandomStretch(rng));
                break;
            case 8:  // drop a move
                if (static_cast<int>(p.stretches.size()) > std::max(1, kept))
                    p.stretches.erase(p.stretches.begin() +
                                      Pick(rng, kept, static_cast<int>(p.stretches.size()) - 1));
                break;
            default:
                p.startDelay = Ms(std::clamp(p.startDelay + Uniform(rng, -1.0, 1.5), 0.2, 8.0));
                break;
        }
    }
    return p;
}

}  // namespace App
