// The steering arithmetic: stick directions and the wrapped shortest turn.
#include <gtest/gtest.h>

#include "game/nose/nose_steering.h"

namespace {

TEST(NoseSteering, StickDirectionsGiveTheNoseAngle) {
    struct Case {
        float h, v, angle;
    } cases[] = {{0, 1, 0}, {-1, 0, 90}, {1, 0, -90}, {0, -1, 180}, {0, 0, 0}, {-0.5f, 0.5f, 45}};
    // Compared as directions: straight down may come out as -180 (atan2 of a negative zero), the same way.
    for (auto& c : cases)
        EXPECT_NEAR(Level::ShortestTurn(Level::StickAngle(c.h, c.v), c.angle), 0, 1e-4f) << c.h << "," << c.v;
}

TEST(NoseSteering, TheTurnIsTheShortestSignedOne) {
    struct Case {
        float target, current, turn;
    } cases[] = {
        {0, 350, 10},     // up from 350: +10, not -350
        {180, 0, 180},    // straight down from 0: exactly 180 is kept positive
        {-90, 0, -90},    // right
        {90, 270, 180},   // opposite again: positive
        {-90, 45, -135},  // through the wrap the other way
        {0, 0, 0},       {170, -170, -20}, {720, 10, -10},
    };
    for (auto& c : cases)
        EXPECT_NEAR(Level::ShortestTurn(c.target, c.current), c.turn, 1e-3f)
            << c.target << " from " << c.current;
}

}  // namespace
