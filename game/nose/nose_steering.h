// The nose's steering arithmetic, in degrees: the angle the stick points to and the shortest signed turn
// towards it. Pure functions, shared by NoseMove and its tests.
#pragma once

namespace Level {

// Stick up gives 0, left 90, right -90, down 180: the nose's up direction turns the way the stick points.
float StickAngle(float horizontal, float vertical);
// target - current wrapped into (-180, 180]; exactly 180 stays positive.
float ShortestTurn(float targetDeg, float currentDeg);

}  // namespace Level
