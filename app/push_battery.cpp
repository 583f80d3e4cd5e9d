/*
 * Builds lists of one-press inputs from a BatteryGrid and plays none of them. CoarseProbes gives
 * idling and the 16 directions; HeldPushes and HeldBentPushes fill in the finer grid with presses
 * that are never let go. LetGo then turns one held probe into its shorter versions, and
 * BentNeighbours makes slightly altered copies of a bent plan. A straight push is a single leg and
 * a bent one is two legs in the same stretch, which is how the later functions tell them apart.
 */
#include "app/push_battery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace App {

namespace {

InputPlan OnePress(double start, std::vector<Leg> legs) {
    InputPlan p;
    p.startDelay = start;
    p.stretches.push_back(Stretch{std::move(legs), 0});
    return p;
}

std::string StraightName(double angle, double start, double hold, const BatteryGrid& grid) {
    char name[96];
    // A hold that reaches the grid's heldSeconds counts as never let go, so CoarseProbes and
    // HeldPushes name their held pushes alike.
    if (hold >= grid.heldSeconds)
        std::snprintf(name, sizeof name, "push %5.1f deg from %.1f s, held", angle, start);
    else
        std::snprintf(name, sizeof name, "push %5.1f deg from %.1f s, released at %.1f s", angle, start,
                      hold);
    return name;
}

std::string BentName(int first, int second, double turn, bool held) {
    char name[96];
    std::snprintf(name, sizeof name, "bent %3d then %3d deg at %.1f s, %s", first, second, turn,
                  held ? "held" : "let go later");
    return name;
}

// How coarse a step of the fine grid is: 0 for every 16th, then 8th, ... so that playing in rising order
// spreads the first pushes round the whole circle.
int Fineness(int index) {
    // Index 0 or 16 gives 0, 8 or 24 gives 1, 4 gives 2, 2 gives 3, and odd indices give 4, the
    // last level HeldPushes asks for.
    int level = 0;
    for (int bit = 16; bit > 1 && index % bit != 0; bit /= 2) ++level;
    return level;
}

// With no starts in the grid, coarse and bent pushes still begin at 0.2 s, while HeldPushes
// returns an empty list.
double FirstStart(const BatteryGrid& grid) {
    return grid.starts.empty() ? 0.2 : grid.starts.front();
}

}  // namespace

std::vector<Probe> CoarseProbes(const BatteryGrid& grid) {
    std::vector<Probe> out;
    out.push_back(Probe{"idle", InputPlan{}, Probe::Kind::Idle, true});
    std::vector<double> holds = grid.releases;
    holds.push_back(grid.heldSeconds);
    const double start = FirstStart(grid);
    // The default grid has four releases plus the full hold, so this adds 16 x 5 = 80 pushes after
    // the idle probe.
    for (int d = 0; d < 16; ++d)
        for (double hold : holds) {
            Probe p{StraightName(d * 22.5, start, hold, grid), OnePress(start, {Leg{d * 22.5, hold}}),
                    Probe::Kind::Straight, true};
            p.start = start;
            out.push_back(std::move(p));
        }
    return out;
}

std::vector<Probe> HeldPushes(const BatteryGrid& grid, bool still) {
    std::vector<Probe> out;
    const int steps = 360 / std::max(1, grid.straightStep);
    for (int level = 0; level <= 4; ++level)
        for (int i = 0; i < steps; ++i) {
            if (Fineness(i) != level) continue;
            int angle = i * grid.straightStep;
            for (size_t s = 0; s < grid.starts.size(); ++s) {
                // The coarse pushes already stand at the first start.
                if (s == 0 && std::abs(std::remainder(angle, 22.5)) < 1e-9) continue;
                // With the four default starts a still level skips the middle two: 360 directions
                // x 2 starts, less the 8 multiples of 45 degrees left out above, makes 712 pushes
                // where a moving level gets 1432.
                if (still && s > 0 && s + 1 < grid.starts.size()) continue;
                double start = grid.starts[s];
                Probe p{StraightName(angle, start, grid.heldSeconds, grid),
                        OnePress(start, {Leg{static_cast<double>(angle), grid.heldSeconds}})};
                p.angle = angle;
                p.start = start;
                out.push_back(std::move(p));
            }
        }
    return out;
}

std::vector<Probe> HeldBentPushes(const BatteryGrid& grid) {
    std::vector<Probe> out;
    const double start = FirstStart(grid);
    for (double turn : grid.turns)
        for (int first = 0; first < 360; first += std::max(1, grid.bentFirstStep))
            for (int k = 1; k * grid.bentSecondStep < 360; ++k) {
                // Wraps past the full circle: 350 with a step of 20 gives 10. As k *
                // bentSecondStep stays below 360, the second direction cannot come round to the
                // first.
                int second = (first + k * grid.bentSecondStep) % 360;
                Probe p{BentName(first, second, turn, true),
                        OnePress(start, {Leg{static_cast<double>(first), turn},
                                         Leg{static_cast<double>(second), grid.bentHeld}}),
                        Probe::Kind::Bent};
                p.angle = first;
                p.start = start;
                p.turn = turn;
                out.push_back(std::move(p));
            }
    return out;
}

std::vector<Probe> LetGo(const Probe& held, const BatteryGrid& grid) {
    std::vector<Probe> out;
    if (held.plan.stretches.empty() || held.plan.stretches[0].legs.empty()) return out;
    // Refers into `held`, while the changes below go to copies, so the names are built from
    // unchanged directions.
    const auto& legs = held.plan.stretches[0].legs;
    if (held.kind == Probe::Kind::Bent && legs.size() == 2) {
        Probe p = held;
        p.plan.stretches[0].legs[1].seconds = grid.bentRelease;
        p.name = BentName(held.angle, static_cast<int>(std::lround(legs[1].angle)), held.turn, false);
        out.push_back(std::move(p));
        return out;
    }
    for (double hold : grid.releases) {
        Probe p = held;
        p.plan.stretches[0].legs[0].seconds = hold;
        p.name = StraightName(legs[0].angle, held.start, hold, grid);
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<InputPlan> BentNeighbours(const InputPlan& bent, double degrees, double seconds) {
    std::vector<InputPlan> out;
    if (bent.stretches.empty() || bent.stretches[0].legs.size() != 2) return out;
    // Four copies turn one leg each; the two below move the turn, which makes six.
    for (size_t leg = 0; leg < 2; ++leg)
        for (double sign : {-1.0, 1.0}) {
            InputPlan p = bent;
            p.stretches[0].legs[leg].angle += sign * degrees;
            out.push_back(p);
        }
    for (double sign : {-1.0, 1.0}) {
        InputPlan p = bent;
        auto& legs = p.stretches[0].legs;
        // The turn moves; the press's end stays where it was.
        double shift = std::max(sign * seconds, 0.05 - legs[0].seconds);
        legs[0].seconds += shift;
        legs[1].seconds -= shift;
        out.push_back(p);
    }
    return out;
}

}  // namespace App
