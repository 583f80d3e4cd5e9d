// What content may ask of the engine: the sizes the physics can hold and the counts that fit in memory and
// time. A file past one is refused by the loader (and so by validate) where it says so, naming the file, the
// object and the field, before anything of it runs.
#pragma once

#include <snoot/reflect.h>

namespace snoot {

// A coordinate of an object's position, in metres (world) or reference pixels (UI).
inline constexpr double kFarthest = 100000;
// An object's turn, in degrees.
inline constexpr double kLargestAngle = 1000000;
// A coordinate of an object's scale.
inline constexpr double kLargestScale = 1000;
// A coordinate of a collider's size or centre, in the object's own metres.
inline constexpr Within kColliderExtent{-1000, 1000};
// Things one component makes at once: particles of an effect, coins of a chest or a win, pieces of a
// celebration.
inline constexpr Within kSpawnCount{0, 10000};
// Objects one file builds, the copies of the templates it places (and theirs) included.
inline constexpr int kMostObjects = 50000;
// Colliders one file builds: each is a body the physics steps against every other it touches.
inline constexpr int kMostColliders = 2000;

}  // namespace snoot
