/*
 * Angles count from stick-up, and differences are folded into one signed half turn.
 */
#include "game/nose/nose_steering.h"

#include <cmath>

#include <snoot/math.h>

namespace Level {

float StickAngle(float horizontal, float vertical) {
    return std::atan2(-horizontal, vertical) * 57.29578f;
}

float ShortestTurn(float targetDeg, float currentDeg) {
    float d = targetDeg - currentDeg;
    // Target -170, current 170: d is -340, floor gives -1, so d becomes 20.
    d = snoot::Clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

}  // namespace Level
