#include <snoot/drawn_poses.h>

#include <cmath>

#include <snoot/engine.h>
#include <snoot/physics_system.h>
#include <snoot/transform.h>

namespace snoot {

Vec3 DrawnShift::Apply(Vec3 world) const {
    float c = std::cos(turn * kDeg2Rad), s = std::sin(turn * kDeg2Rad);
    Vec3 d = world - simulated;
    return {drawn.x + c * d.x - s * d.y, drawn.y + s * d.x + c * d.y, world.z};
}

// Innermost body first: a body's shift is measured with its parents where they are simulated, so the shifts
// of the bodies that carry it apply after its own.
Vec3 DrawnPoses::Carry(const Transform& t, Vec3 world) const {
    if (_shifts.empty()) return world;
    for (const Transform* a = &t; a; a = a->Parent())
        if (auto it = _shifts.find(a); it != _shifts.end()) world = it->second.Apply(world);
    return world;
}

Vec3 DrawnPoses::Position(const Transform& t) const {
    return Carry(t, t.Position());
}

float DrawnPoses::Turn(const Transform& t) const {
    float turn = 0;
    if (_shifts.empty()) return turn;
    for (const Transform* a = &t; a; a = a->Parent())
        if (auto it = _shifts.find(a); it != _shifts.end()) turn += it->second.turn;
    return turn;
}

Vec3 DrawnPosition(Engine& engine, const Transform& t) {
    PhysicsSystem* physics = engine.GetSystem<PhysicsSystem>();
    if (!physics) return t.Position();
    DrawnPoses poses;
    physics->GetDrawnPoses(engine.StepFraction(), poses);
    return poses.Position(t);
}

}  // namespace snoot
