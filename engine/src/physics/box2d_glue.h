// Conversions between the engine's value types and Box2D's, and the ids that Box2D objects carry.
// Every fixture's user data points at its ShapeId, kept by the world's record of the shape for as long as the
// fixture lives, so Box2D callbacks can name shapes without looking anything up. (Box2D's user data is one
// pointer wide, too narrow for the 64-bit id itself where pointers have 32 bits.)
#pragma once

#include <box2d/box2d.h>
#include "physics/physics_types.h"

#include <cstdint>

namespace snoot::internal {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

inline uintptr_t TagOf(const ShapeId* id) {
    return reinterpret_cast<uintptr_t>(id);
}

inline ShapeId ShapeIdOf(b2Fixture* fixture) {
    return *reinterpret_cast<const ShapeId*>(fixture->GetUserData().pointer);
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
