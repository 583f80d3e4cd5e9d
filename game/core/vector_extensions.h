// Small vector reshuffles; each returns a new value and has no side effect.
#pragma once

#include <snoot/math.h>

namespace Core::Extensions {

// (x, z) when zToY, else (x, y).
constexpr snoot::Vec2 ToVector2(snoot::Vec3 vec, bool zToY) {
    return zToY ? snoot::Vec2{vec.x, vec.z} : vec.xy();
}
constexpr snoot::Vec3 ToVector3(snoot::Vec2 vec, float z) {
    return {vec.x, vec.y, z};
}
// The pair laid on the horizontal plane at height y: (x, y, vec.y).
constexpr snoot::Vec3 ToVector3Z(snoot::Vec2 vec, float y) {
    return {vec.x, y, vec.y};
}
constexpr snoot::Vec3 SwapXZ(snoot::Vec3 v) {
    return {v.z, v.y, v.x};
}
constexpr snoot::Vec3 SwapXY(snoot::Vec3 v) {
    return {v.y, v.x, v.z};
}
constexpr snoot::Vec3 SwapYZ(snoot::Vec3 v) {
    return {v.x, v.z, v.y};
}
constexpr snoot::Vec3 ChangeX(snoot::Vec3 v, float x) {
    return {x, v.y, v.z};
}
constexpr snoot::Vec3 ChangeY(snoot::Vec3 v, float y) {
    return {v.x, y, v.z};
}
constexpr snoot::Vec3 ChangeZ(snoot::Vec3 v, float z) {
    return {v.x, v.y, z};
}

}  // namespace Core::Extensions
