#include "physics/physics_world.h"

#include "physics/box2d_glue.h"

#include <algorithm>
#include <cmath>

namespace snoot::internal {
namespace {

// Box2D needs a box with an area; 1 mm is far below anything a level shows.
constexpr float kMinHalfExtent = 0.001f;

bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Finite(const Pose& p) {
    return Finite(p.position) && Finite(p.angle);
}

b2BodyType ToB2Type(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    return b2_staticBody;
}

BodyType FromB2Type(b2BodyType type) {
    switch (type) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            return BodyType::Dynamic;
    }
    return BodyType::Static;
}

Vec2 BoxSize(Vec2 size) {
    return {std::max(std::fabs(size.x), 2 * kMinHalfExtent), std::max(std::fabs(size.y), 2 * kMinHalfExtent)};
}

// Box2D looks for the contacts of a body whose type or filter changed only at the end of the next step, so
// for one step the body would pass through what it touches, and a touch that never ended would look new.
// Setting the transform it already has makes Box2D look at the start of the next step instead.
void FindContactsNextStep(b2Body* body) {
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

}  // namespace

PhysicsWorld::PhysicsWorld(const WorldDef& def) : _def(def) {
    _def.velocityIterations = std::max(1, def.velocityIterations);
    _def.positionIterations = std::max(1, def.positionIterations);
    if (!Finite(_def.gravity)) _def.gravity = WorldDef{}.gravity;
    _world = std::make_unique<b2World>(ToB2(_def.gravity));
    _world->SetContactFilter(&_contacts);
    _world->SetContactListener(&_contacts);
    _world->SetAllowSleeping(_def.allowSleep);
}

// The Box2D world goes first: it points at the trackers.
PhysicsWorld::~PhysicsWorld() {
    _world.reset();
}

PhysicsWorld::BodyRecord* PhysicsWorld::Find(BodyId body) {
    return _bodies.Find(body.index, body.generation);
}
const PhysicsWorld::BodyRecord* PhysicsWorld::Find(BodyId body) const {
    return _bodies.Find(body.index, body.generation);
}
PhysicsWorld::ShapeRecord* PhysicsWorld::Find(ShapeId shape) {
    return _shapes.Find(shape.index, shape.generation);
}
const PhysicsWorld::ShapeRecord* PhysicsWorld::Find(ShapeId shape) const {
    return _shapes.Find(shape.index, shape.generation);
}

// ---- Bodies ----

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    if (!Finite(def.pose) || !Finite(def.mass) || def.mass <= 0) return {};
    auto key = _bodies.Insert({nullptr, def.userId, def.mass});
    BodyId id{key.index, key.generation};

    b2BodyDef bodyDef;
    bodyDef.type = ToB2Type(def.type);
    bodyDef.position = ToB2(def.pose.position);
    bodyDef.angle = def.pose.angle;
    bodyDef.gravityScale = def.gravity ? 1.0f : 0.0f;
    bodyDef.enabled = def.enabled;
    Find(id)->body = _world->CreateBody(&bodyDef);
    return id;
}

bool PhysicsWorld::DestroyBody(BodyId body) {
    BodyRecord* record = Find(body);
    if (record == nullptr) return false;
    std::vector<ShapeId> shapes;
    for (b2Fixture* f = record->body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        shapes.push_back(ShapeIdOf(f));
    }
    _world->DestroyBody(record->body);
    for (ShapeId shape : shapes) _shapes.Erase(shape.index, shape.generation);
    _bodies.Erase(body.index, body.generation);
    return true;
}

bool PhysicsWorld::IsValid(BodyId body) const {
    return Find(body) != nullptr;
}

bool PhysicsWorld::IsAwake(BodyId body) const {
    const BodyRecord* record = Find(body);
    return record != nullptr && record->body->IsAwake();
}

bool PhysicsWorld::SetType(BodyId body, BodyType type) {
    BodyRecord* record = Find(body);
    if (record == nullptr) return false;
    b2Body* b = record->body;
    if (b->GetType() == ToB2Type(type)) return true;
    b->SetType(ToB2Type(type));
    FindContactsNextStep(b);
    // Box2D keeps a kinematic body's velocity and would let it drift forever; a kinematic body here moves
    // only where code puts it, and a body that starts being simulated starts at rest.
    b->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    b->SetAngularVelocity(0.0f);
    ApplyMass(*record);
    return true;
}

std::optional<BodyType> PhysicsWorld::GetType(BodyId body) const {
    const BodyRecord* record = Find(body);
    if (record == nullptr) return std::nullopt;
    return FromB2Type(record->body->GetType());
}

bool PhysicsWorld::SetMass(BodyId body, float mass) {
    BodyRecord* record = Find(body);
    if (record == nullptr || !Finite(mass) || mass <= 0) return false;
    record->mass = mass;
    ApplyMass(*record);
    return true;
}

std::optional<float> PhysicsWorld::GetMass(BodyId body) const {
    const BodyRecord* record = Find(body);
    if (record == nullptr) return std::nullopt;
    return record->mass;
}

bool PhysicsWorld::SetGravityEnabled(BodyId body, bool enabled) {
    BodyRecord* record = Find(body);
    if (record == nullptr) return false;
    record->body->SetGravityScale(enabled ? 1.0f : 0.0f);
    record->body->SetAwake(true);  // a sleeping body would not notice gravity coming back
    return true;
}

bool PhysicsWorld::SetEnabled(BodyId body, bool enabled) {
    BodyRecord* record = Find(body);
    if (record == nullptr) return false;
    record->body->SetEnabled(enabled);
    FindContactsNextStep(record->body);
    return true;
}

bool PhysicsWorld::AddForce(BodyId body, Vec2 force) {
    BodyRecord* record = Find(body);
    if (record == nullptr || !Finite(force)) return false;
    record->body->ApplyForceToCenter(ToB2(force), true);
    return true;
}

bool PhysicsWorld::AddImpulse(BodyId body, Vec2 impulse) {
    BodyRecord* record = Find(body);
    if (record == nullptr || !Finite(impulse)) return false;
    record->body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
    return true;
}

bool PhysicsWorld::SetPose(BodyId body, Pose pose) {
    BodyRecord* record = Find(body);
    if (record == nullptr || !Finite(pose)) return false;
    b2Body* b = record->body;
    if (b->GetPosition().x == pose.position.x && b->GetPosition().y == pose.position.y &&
        b->GetAngle() == pose.angle) {
        return true;
    }
    b->SetTransform(ToB2(pose.position), pose.angle);
    // A sleeping body's contacts are not updated: wake it so the new place is seen this step.
    b->SetAwake(true);
    return true;
}

std::optional<Pose> PhysicsWorld::GetPose(BodyId body) const {
    const BodyRecord* record = Find(body);
    if (record == nullptr) return std::nullopt;
    return Pose{FromB2(record->body->GetPosition()), record->body->GetAngle()};
}

std::optional<Vec2> PhysicsWorld::GetVelocity(BodyId body) const {
    const BodyRecord* record = Find(body);
    if (record == nullptr) return std::nullopt;
    return FromB2(record->body->GetLinearVelocity());
}

std::optional<float> PhysicsWorld::GetAngularVelocity(BodyId body) const {
    const BodyRecord* record = Find(body);
    if (record == nullptr) return std::nullopt;
    return record->body->GetAngularVelocity();
}

bool PhysicsWorld::SetVelocity(BodyId body, Vec2 linear, float angular) {
    BodyRecord* record = Find(body);
    if (record == nullptr || !Finite(linear) || !Finite(angular)) return false;
    record->body->SetLinearVelocity(ToB2(linear));
    record->body->SetAngularVelocity(angular);
    return true;
}

bool PhysicsWorld::ClearVelocity(BodyId body) {
    return SetVelocity(body, {}, 0.0f);
}

std::optional<uint64_t> PhysicsWorld::GetUserId(BodyId body) const {
    const BodyRecord* record = Find(body);
    if (record == nullptr) return std::nullopt;
    return record->userId;
}

// The body's mass is set, not derived from density: the enabled solid boxes give only the centre of mass
// and how the rotational inertia is spread. A body with no such box does not turn.
void PhysicsWorld::ApplyMass(BodyRecord& record) {
    b2Body* b = record.body;
    if (b->GetType() != b2_dynamicBody) return;
    double area = 0, inertiaAtOrigin = 0, cx = 0, cy = 0;
    for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f->IsSensor() || !IsShapeEnabled(f)) continue;
        b2MassData unit;
        f->GetShape()->ComputeMass(&unit, 1.0f);
        area += unit.mass;
        cx += static_cast<double>(unit.mass) * unit.center.x;
        cy += static_cast<double>(unit.mass) * unit.center.y;
        inertiaAtOrigin += unit.I;
    }
    b2MassData mass;
    mass.mass = record.mass;
    mass.center.SetZero();
    mass.I = 0.0f;
    if (area > 0) {
        cx /= area;
        cy /= area;
        double inertiaAtCentre = (inertiaAtOrigin - area * (cx * cx + cy * cy)) * (record.mass / area);
        mass.center.Set(static_cast<float>(cx), static_cast<float>(cy));
        float offset = record.mass * b2Dot(mass.center, mass.center);
        mass.I = static_cast<float>(inertiaAtCentre) + offset;
        // Box2D asserts that the inertia about the centre it derives stays positive; a box far from the
        // origin can round that to zero, which would abort the process. Such a body does not turn instead.
        if (!(inertiaAtCentre > 0) || !(mass.I - offset > 0.0f)) mass.I = 0.0f;
    }
    b->SetMassData(&mass);
}

// ---- Shapes ----

b2Fixture* PhysicsWorld::MakeFixture(b2Body* body, const ShapeId& id, const BoxShapeDef& def) {
    b2PolygonShape box;
    box.SetAsBox(def.size.x * 0.5f, def.size.y * 0.5f, ToB2(def.center), def.angle);
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &box;
    fixtureDef.density = 0.0f;  // mass comes from the body, see ApplyMass
    fixtureDef.friction = def.friction;
    fixtureDef.restitution = def.restitution;
    fixtureDef.isSensor = def.trigger;
    fixtureDef.filter = FilterFor(def.enabled);
    fixtureDef.userData.pointer = TagOf(&id);
    return body->CreateFixture(&fixtureDef);
}

ShapeId PhysicsWorld::CreateBox(BodyId body, const BoxShapeDef& def) {
    BodyRecord* record = Find(body);
    if (record == nullptr || !Finite(def.size) || !Finite(def.center) || !Finite(def.angle) ||
        !Finite(def.friction) || !Finite(def.restitution)) {
        return {};
    }
    BoxShapeDef clean = def;
    clean.size = BoxSize(def.size);
    // Box2D mixes friction as a square root: a negative value would make every contact NaN.
    clean.friction = std::max(0.0f, def.friction);
    clean.restitution = std::max(0.0f, def.restitution);
    auto key = _shapes.Insert({nullptr, body, clean, nullptr});
    ShapeId id{key.index, key.generation};
    ShapeRecord* shape = Find(id);
    shape->tag = std::make_unique<ShapeId>(id);
    shape->fixture = MakeFixture(record->body, *shape->tag, clean);
    ApplyMass(*record);
    return id;
}

bool PhysicsWorld::DestroyShape(ShapeId shape) {
    ShapeRecord* record = Find(shape);
    if (record == nullptr) return false;
    BodyRecord* body = Find(record->body);
    body->body->DestroyFixture(record->fixture);
    _shapes.Erase(shape.index, shape.generation);
    ApplyMass(*body);
    return true;
}

bool PhysicsWorld::IsValid(ShapeId shape) const {
    return Find(shape) != nullptr;
}

std::optional<BoxShapeDef> PhysicsWorld::GetBox(ShapeId shape) const {
    const ShapeRecord* record = Find(shape);
    if (record == nullptr) return std::nullopt;
    return record->def;
}

BodyId PhysicsWorld::GetBody(ShapeId shape) const {
    const ShapeRecord* record = Find(shape);
    return record == nullptr ? BodyId{} : record->body;
}

std::optional<uint64_t> PhysicsWorld::GetUserId(ShapeId shape) const {
    const ShapeRecord* record = Find(shape);
    if (record == nullptr) return std::nullopt;
    return record->def.userId;
}

bool PhysicsWorld::SetShapeEnabled(ShapeId shape, bool enabled) {
    ShapeRecord* record = Find(shape);
    if (record == nullptr) return false;
    if (record->def.enabled == enabled) return true;
    record->def.enabled = enabled;
    record->fixture->SetFilterData(FilterFor(enabled));  // Box2D re-filters its contacts next step
    BodyRecord* body = Find(record->body);
    ApplyMass(*body);
    FindContactsNextStep(body->body);
    body->body->SetAwake(true);  // a sleeping body would not notice its new shape
    return true;
}

bool PhysicsWorld::SetTrigger(ShapeId shape, bool trigger) {
    ShapeRecord* record = Find(shape);
    if (record == nullptr) return false;
    if (record->def.trigger == trigger) return true;
    record->def.trigger = trigger;
    record->fixture->SetSensor(trigger);
    record->fixture->Refilter();
    BodyRecord* body = Find(record->body);
    ApplyMass(*body);
    FindContactsNextStep(body->body);
    body->body->SetAwake(true);
    return true;
}

bool PhysicsWorld::SetBox(ShapeId shape, Vec2 size, Vec2 center, float angle) {
    ShapeRecord* record = Find(shape);
    if (record == nullptr || !Finite(size) || !Finite(center) || !Finite(angle)) return false;
    record->def.size = BoxSize(size);
    record->def.center = center;
    record->def.angle = angle;
    // Box2D cannot reshape a fixture in place (its broad-phase box would go stale), so it is rebuilt; the
    // shape id stays, and the contact tracker carries the pair over.
    BodyRecord* body = Find(record->body);
    body->body->DestroyFixture(record->fixture);
    record->fixture = MakeFixture(body->body, *record->tag, record->def);
    ApplyMass(*body);
    body->body->SetAwake(true);
    return true;
}

bool PhysicsWorld::IsActive(ShapeId shape) const {
    const ShapeRecord* record = Find(shape);
    return record != nullptr && record->def.enabled && record->fixture->GetBody()->IsEnabled();
}

// ---- Stepping ----

bool PhysicsWorld::Step(float dt) {
    if (!Finite(dt) || dt < 0) return false;
    _events.Clear();
    _world->Step(dt, _def.velocityIterations, _def.positionIterations);
    _contacts.EndStep(_events.collisionEnters);

    _triggerFixtures.clear();
    _shapes.ForEach([this](auto, ShapeRecord& shape) {
        if (shape.def.trigger) _triggerFixtures.push_back(shape.fixture);
    });
    _rawExits.clear();
    _triggers.Update(*_world, _triggerFixtures, _events.triggerEnters, _rawExits);
    // A shape that was switched off or whose body was switched off takes part in nothing, not even in an
    // "it stopped overlapping" message.
    for (const TriggerEvent& exit : _rawExits) {
        if (IsActive(exit.triggerShape) && IsActive(exit.otherShape)) _events.triggerExits.push_back(exit);
    }
    return true;
}

void PhysicsWorld::DropDeadEvents() {
    auto deadTrigger = [this](const TriggerEvent& e) {
        return !IsValid(e.triggerShape) || !IsValid(e.otherShape);
    };
    auto deadCollision = [this](const CollisionEvent& e) { return !IsValid(e.shapeA) || !IsValid(e.shapeB); };
    std::erase_if(_events.triggerEnters, deadTrigger);
    std::erase_if(_events.triggerExits, deadTrigger);
    std::erase_if(_events.collisionEnters, deadCollision);
}

void PhysicsWorld::PullEvents(PhysicsEvents& out) {
    DropDeadEvents();
    out.Clear();
    std::swap(out, _events);  // keeps both sets of buffers' capacity for the next steps
}

PhysicsEvents PhysicsWorld::PullEvents() {
    PhysicsEvents out;
    PullEvents(out);
    return out;
}

}  // namespace snoot::internal
