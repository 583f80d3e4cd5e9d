// Conversions between the engine's value types and Box2D's, and the ids that Box2D objects carry.
// Every fixture's user data holds its ShapeId (and every body's its BodyId) packed into one integer, so
// Box2D callbacks can name shapes without looking anything up.
#pragma once

#include <box2d/box2d.h>
#include "physics/physics_types.h"

#include <cstdint>

namespace snoot::internal {

static_assert(sizeof(uintptr_t) >= sizeof(uint64_t), "ids are packed into Box2D's pointer-sized user data");

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

inline uintptr_t PackId(uint32_t index, uint32_t generation) {
    return static_cast<uintptr_t>((static_cast<uint64_t>(generation) << 32) | index);
}

inline ShapeId ShapeIdOf(b2Fixture* fixture) {
    uint64_t packed = fixture->GetUserData().pointer;
    return {static_cast<uint32_t>(packed), static_cast<uint32_t>(packed >> 32)};
}

// A disabled shape keeps its fixture but carries an empty filter, which the contact filter and the trigger
// pass both read as "takes part in nothing".
inline constexpr uint16_t kEnabledCategory = 0x0001;
inline constexpr uint16_t kEnabledMask = 0xFFFF;

inline b2Filter FilterFor(bool enabled) {
    b2Filter filter;
    filter.categoryBits = enabled ? kEnabledCategory : 0;
    filter.maskBits = enabled ? kEnabledMask : 0;
    filter.groupIndex = 0;
    return filter;
}

inline bool IsShapeEnabled(const b2Fixture* fixture) {
    return fixture->GetFilterData().categoryBits != 0;
}

// The fixture's box without Box2D's collision skin (b2_polygonRadius), for exact overlap tests.
inline b2PolygonShape ExactPolygon(const b2Fixture* fixture) {
    b2PolygonShape polygon = *static_cast<const b2PolygonShape*>(fixture->GetShape());
    polygon.m_radius = 0.0f;
    return polygon;
}

}  // namespace snoot::internal
