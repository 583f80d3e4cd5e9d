// Joystick input as the level tools vary it: stretches of the nose, each a few legs (a stick direction held
// for a while), then a release and a wait. Written out as the script lines a player's input becomes.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace App {

struct Leg {
    double angle = 90;   // stick direction in degrees, counter-clockwise from right (90 is up)
    double seconds = 1;  // how long it is held
};

struct Stretch {
    std::vector<Leg> legs;
    double waitAfter = 0.5;  // seconds between the release and the next stretch
};

struct InputPlan {
    double startDelay = 0.2;  // seconds of play before the first touch
    std::vector<Stretch> stretches;
};

// The script lines of a plan (times from the moment play begins).
std::string ScriptText(const InputPlan& plan);
// When the plan's last release happens (play time).
double InputEnd(const InputPlan& plan);

// Random plans and variations of a plan, drawn from the caller's generator (deterministic for its seed).
InputPlan RandomPlan(std::mt19937_64& rng, int maxStretches);
// A variation of `plan`; the moves that end before `keepUntil` (play time: they made progress) are mostly
// left alone, so the search goes on from there.
InputPlan Mutate(const InputPlan& plan, std::mt19937_64& rng, int maxStretches, double keepUntil = 0);

}  // namespace App
