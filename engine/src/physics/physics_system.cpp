#include <snoot/physics_system.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <snoot/drawn_poses.h>
#include <snoot/engine.h>
#include <snoot/game_object.h>
#include <snoot/physics.h>

#include "physics/contact_delivery.h"
#include "physics/physics_world.h"

namespace snoot {

namespace {
constexpr float kTeleportDistance = 1.0f;  // metres in one step: farther than this is a jump, not a move

Pose PoseOf(const Transform& t) {
    Vec3 p = t.Position();
    return {{p.x, p.y}, t.Rotation().EulerAngles().z * kDeg2Rad};
}
float WrapAngle(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

// A body's local placement after a step, for drawing between steps. Local, so that a body on a parent that
// a tween moves between steps (a saw on a travelling chain) is still drawn turning smoothly on it.
struct StepPose {
    Vec3 position{};
    Quat rotation{};
    float angle = 0;  // degrees about z
    static StepPose Of(const Transform& t) {
        return {t.LocalPosition(), t.LocalRotation(), t.LocalEulerAngles().z};
    }
    bool SameAs(const Transform& t) const {
        return position == t.LocalPosition() && rotation == t.LocalRotation();
    }
};
}  // namespace

struct PhysicsSystem::Impl {
    internal::PhysicsWorld world;
    struct BodyEntry {
        Ref<Rigidbody> component;
        BodyId id;
        Pose written;  // the pose last written back (or pushed), to tell moves made by code
        // After the last two steps. Equal when the body stood still, jumped or was placed by code
        // outside a step: it is then drawn where it is.
        StepPose before, after;
        bool jumped = false;  // teleported in this step
        // The transform's WorldStamp when the pose was last compared with it (pushed, written back) and when
        // `after` was taken: an equal stamp means the transform is as it was then, and the work is skipped.
        uint64_t pushedStamp = 0, afterStamp = 0;
        uint64_t writtenStamp = 0;  // right after the last write-back of a dynamic body
    };
    struct ColliderEntry {
        Ref<BoxCollider> component;
        ShapeId shape;
        BodyId ownBody;  // a static body of its own when no Rigidbody carries it
        BodyId onBody;
        Vec2 size{}, center{};
        bool trigger = false;
        Pose ownWritten;
        // What the shape was last made from: the transform's stamp, the collider's own change count and the
        // bodies' epoch. All three unchanged: the shape is still right and nothing is computed for it.
        uint64_t stamp = 0, bodyEpoch = 0;
        uint32_t version = 0;
        bool synced = false;
    };
    // By user id; the maps' elements stay where they are when others come and go, so the lists in
    // registration order (a repeatable world) hold pointers to them and every step walks those.
    std::unordered_map<uint64_t, BodyEntry> bodies;
    std::unordered_map<uint64_t, ColliderEntry> colliders;
    std::vector<BodyEntry*> bodyList;
    std::vector<ColliderEntry*> colliderList;
    uint64_t nextId = 1;
    uint64_t bodyEpoch = 1;  // counts bodies made and removed: a collider's attached body may have changed
    PhysicsEvents events;

    void PushBodies(float dt);
    void SyncColliders();
    void SyncCollider(ColliderEntry& c, BoxCollider& bc);
    void WriteBack();
    void Deliver();
    void SettlePlaced();
    void KeepStepPose(BodyEntry& e);
    BoxCollider* ColliderOf(ShapeId s);

    BodyEntry* Entry(const Rigidbody& rb) {
        auto it = bodies.find(rb._userId);
        return it == bodies.end() ? nullptr : &it->second;
    }
};

PhysicsSystem::PhysicsSystem() : _impl(std::make_unique<Impl>()) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsSystem>() : nullptr;
}

size_t PhysicsSystem::BodyCount() const {
    return _impl->world.BodyCount();
}

void PhysicsSystem::Add(Rigidbody& rb) {
    Impl& w = *_impl;
    if (rb._userId == 0) rb._userId = w.nextId++;
    if (w.bodies.count(rb._userId)) return;
    BodyDef def;
    def.type = rb.IsKinematic() ? BodyType::Kinematic : BodyType::Dynamic;
    def.pose = PoseOf(rb.GetTransform());
    def.mass = rb.Mass() > 0 ? rb.Mass() : 1.0f;
    def.gravity = rb.UseGravity();
    def.userId = rb._userId;
    BodyId id = w.world.CreateBody(def);
    StepPose now = StepPose::Of(rb.GetTransform());
    Impl::BodyEntry& entry = w.bodies[rb._userId] = {Ref<Rigidbody>(&rb), id, def.pose, now, now};
    entry.afterStamp = entry.pushedStamp = rb.GetTransform().WorldStamp();
    w.bodyList.push_back(&entry);
    ++w.bodyEpoch;
    // Colliders that were static until now move onto the body at the next step (their attached body
    // changed); every other shape, and every overlap it is in, stays as it is.
}

void PhysicsSystem::Remove(Rigidbody& rb) {
    Impl& w = *_impl;
    auto it = w.bodies.find(rb._userId);
    if (it == w.bodies.end()) return;
    // Its shapes go with it; only their colliders make new ones next step.
    w.world.DestroyBody(it->second.id);
    std::erase(w.bodyList, &it->second);
    w.bodies.erase(it);
    ++w.bodyEpoch;
}

void PhysicsSystem::Add(BoxCollider& bc) {
    Impl& w = *_impl;
    if (bc._userId == 0) bc._userId = w.nextId++;
    if (w.colliders.count(bc._userId)) return;
    Impl::ColliderEntry& e = w.colliders[bc._userId];
    e.component = Ref<BoxCollider>(&bc);
    w.colliderList.push_back(&e);
}

void PhysicsSystem::Remove(BoxCollider& bc) {
    Impl& w = *_impl;
    auto it = w.colliders.find(bc._userId);
    if (it == w.colliders.end()) return;
    w.world.DestroyShape(it->second.shape);
    if (!it->second.ownBody.IsNull()) w.world.DestroyBody(it->second.ownBody);
    std::erase(w.colliderList, &it->second);
    w.colliders.erase(it);
}

void PhysicsSystem::ApplyForce(Rigidbody& rb, Vec3 force, bool impulse) {
    if (auto* e = _impl->Entry(rb)) {
        if (impulse)
            _impl->world.AddImpulse(e->id, force.xy());
        else
            _impl->world.AddForce(e->id, force.xy());
    }
}

Vec3 PhysicsSystem::VelocityOf(const Rigidbody& rb) const {
    if (auto* e = _impl->Entry(rb))
        if (auto v = _impl->world.GetVelocity(e->id)) return {v->x, v->y, 0};
    return {};
}

float PhysicsSystem::AngularVelocityOf(const Rigidbody& rb) const {
    if (auto* e = _impl->Entry(rb))
        if (auto v = _impl->world.GetAngularVelocity(e->id)) return *v * kRad2Deg;
    return 0;
}

void PhysicsSystem::SetVelocityOf(Rigidbody& rb, Vec3 v) {
    if (auto* e = _impl->Entry(rb)) {
        float ang = _impl->world.GetAngularVelocity(e->id).value_or(0);
        _impl->world.SetVelocity(e->id, v.xy(), ang);
    }
}

void PhysicsSystem::Refresh(Rigidbody& rb) {
    auto* e = _impl->Entry(rb);
    if (!e) return;
    _impl->world.SetType(e->id, rb.IsKinematic() ? BodyType::Kinematic : BodyType::Dynamic);
    _impl->world.SetMass(e->id, rb.Mass() > 0 ? rb.Mass() : 1.0f);
    _impl->world.SetGravityEnabled(e->id, rb.UseGravity());
}

void PhysicsSystem::BeginFrame(Engine&, double) {
    _impl->SettlePlaced();
}

void PhysicsSystem::GetDrawnPoses(double stepFraction, DrawnPoses& out) const {
    out.Clear();
    const float a = static_cast<float>(stepFraction);
    if (!(a < 1)) return;
    for (const Impl::BodyEntry* entry : _impl->bodyList) {
        const auto& e = *entry;
        Rigidbody* rb = e.component.Get();
        if (!rb) continue;
        const StepPose &b = e.before, &n = e.after;
        Transform& t = rb->GetTransform();
        if (b.SameAs(t) || !n.SameAs(t)) continue;  // still, or moved by code since the step
        // Counted back from the newest pose, so a frame that has reached the next step is drawn exactly at
        // the last one.
        float back = 1 - a;
        float turn = WrapAngle((n.angle - b.angle) * kDeg2Rad) * kRad2Deg;
        Vec3 local = n.position + (b.position - n.position) * back;
        Transform* parent = t.Parent();
        out.Add(t, {t.Position(), parent ? parent->TransformPoint(local) : local, -turn * back});
    }
}

void PhysicsSystem::Shutdown(Engine&) {
    _impl->bodyList.clear();
    _impl->colliderList.clear();
    _impl->bodies.clear();
    _impl->colliders.clear();
}

// One physics step in four phases: code's moves go in, shapes follow their components, the world steps,
// poses come back out, and only then are the step's messages delivered.
void PhysicsSystem::FixedStep(Engine& engine, float dt) {
    (void)engine;
    _impl->PushBodies(dt);
    _impl->SyncColliders();
    _impl->world.Step(dt);
    _impl->WriteBack();
    _impl->Deliver();
    _impl->SettlePlaced();
}

// What code placed outside the physics step (message handlers, Update, timers, tweens, resets) jumps there:
// the drawing does not slide it from its old place.
void PhysicsSystem::Impl::SettlePlaced() {
    for (BodyEntry* entry : bodyList) {
        auto& e = *entry;
        Rigidbody* rb = e.component.Get();
        if (!rb) continue;
        Transform& t = rb->GetTransform();
        uint64_t stamp = t.WorldStamp();
        if (stamp == e.afterStamp) continue;
        e.afterStamp = stamp;
        if (!e.after.SameAs(t)) e.before = e.after = StepPose::Of(t);
    }
}

// Bodies: sweep the ones that code moved since the last step.
void PhysicsSystem::Impl::PushBodies(float dt) {
    for (BodyEntry* entry : bodyList) {
        auto& e = *entry;
        Rigidbody* rb = e.component.Get();
        if (!rb) continue;
        uint64_t stamp = rb->GetTransform().WorldStamp();
        if (stamp == e.pushedStamp) continue;  // nobody placed it since its pose was last taken
        e.pushedStamp = stamp;
        Pose target = PoseOf(rb->GetTransform());
        if (rb->FreezeRotation()) target.angle = e.written.angle;
        Vec2 delta = target.position - e.written.position;
        float turn = WrapAngle(target.angle - e.written.angle);
        bool moved = delta.SqrLength() > 1e-12f || std::fabs(turn) > 1e-7f;
        if (!moved) continue;
        if (delta.Length() > kTeleportDistance || dt <= 0) {
            world.SetPose(e.id, target);
            e.jumped = true;
        } else {
            // Swept: from where the body is to where code put it, within this step.
            world.SetPose(e.id, e.written);
            if (rb->IsKinematic()) {
                world.SetVelocity(e.id, delta / dt, turn / dt);
            } else {
                float ang = world.GetAngularVelocity(e.id).value_or(0);
                world.SetVelocity(e.id, delta / dt, std::fabs(turn) > 1e-7f ? turn / dt : ang);
            }
        }
        e.written = target;
    }
}

// Colliders: (re)build the shapes whose body changed; resize, re-flag or move the others in place.
void PhysicsSystem::Impl::SyncColliders() {
    for (ColliderEntry* entry : colliderList) {
        auto& c = *entry;
        BoxCollider* bc = c.component.Get();
        if (!bc) continue;
        uint64_t stamp = bc->GetTransform().WorldStamp();
        if (c.synced && stamp == c.stamp && bc->_version == c.version && bodyEpoch == c.bodyEpoch) continue;
        SyncCollider(c, *bc);
        c.stamp = stamp;
        c.version = bc->_version;
        c.bodyEpoch = bodyEpoch;
        c.synced = true;
    }
}

void PhysicsSystem::Impl::SyncCollider(ColliderEntry& c, BoxCollider& bc) {
    Rigidbody* rb = bc.AttachedRigidbody();
    auto* be = rb ? Entry(*rb) : nullptr;
    BodyId body = be ? be->id : BodyId{};
    Transform& t = bc.GetTransform();
    Vec3 scale = t.LossyScale();
    Vec2 size{std::fabs(bc.Size().x * scale.x), std::fabs(bc.Size().y * scale.y)};
    Vec2 center{bc.Center().x * scale.x, bc.Center().y * scale.y};
    float shapeAngle = 0;
    if (be && &rb->GetGameObject() != &bc.GetGameObject()) {
        // A collider on a child of the body: its box sits at the child's place in the body's frame.
        Transform& bt = rb->GetTransform();
        Vec3 local = bt.Rotation().Inverse() * (t.TransformPoint(bc.Center()) - bt.Position());
        center = local.xy();
        shapeAngle = WrapAngle((t.Rotation().EulerAngles().z - bt.Rotation().EulerAngles().z) * kDeg2Rad);
    }
    if (body.IsNull()) {
        if (c.ownBody.IsNull() || !world.IsValid(c.ownBody)) {
            BodyDef def;
            def.type = BodyType::Static;
            def.pose = PoseOf(t);
            def.userId = bc._userId;
            c.ownBody = world.CreateBody(def);
            c.ownWritten = def.pose;
            c.shape = ShapeId{};
        } else {
            Pose now = PoseOf(t);
            if (!(now == c.ownWritten)) {
                world.SetPose(c.ownBody, now);
                c.ownWritten = now;
            }
        }
        body = c.ownBody;
    } else if (!c.ownBody.IsNull()) {
        world.DestroyBody(c.ownBody);
        c.ownBody = BodyId{};
        c.shape = ShapeId{};
    }
    // Body ids are generation-checked, so a body removed and made again never passes for the old one.
    bool rebuild = c.shape.IsNull() || !world.IsValid(c.shape) || !(c.onBody == body);
    if (rebuild) {
        if (!c.shape.IsNull()) world.DestroyShape(c.shape);
        BoxShapeDef def;
        def.size = size;
        def.center = center;
        def.angle = shapeAngle;
        def.trigger = bc.IsTrigger();
        def.friction = bc.Friction();
        def.restitution = bc.Bounciness();
        def.userId = bc._userId;
        c.shape = world.CreateBox(body, def);
        c.onBody = body;
        c.size = size;
        c.center = center;
        c.trigger = def.trigger;
        return;
    }
    if (!(c.size == size) || !(c.center == center)) {
        world.SetBox(c.shape, size, center, shapeAngle);
        c.size = size;
        c.center = center;
    }
    if (c.trigger != bc.IsTrigger()) {
        world.SetTrigger(c.shape, bc.IsTrigger());
        c.trigger = bc.IsTrigger();
    }
}

// Write back: dynamic bodies are where physics put them; kinematic ones stop where code put them. Each
// body's place after the step is kept for drawing; a jump is drawn at once.
void PhysicsSystem::Impl::WriteBack() {
    for (BodyEntry* entry : bodyList) {
        auto& e = *entry;
        Rigidbody* rb = e.component.Get();
        if (!rb) continue;
        e.before = e.after;
        // Asleep, and its transform as physics last left it: the pose in the world did not change.
        if (!rb->IsKinematic() && !e.jumped && !world.IsAwake(e.id) &&
            rb->GetTransform().WorldStamp() == e.writtenStamp)
            continue;
        if (rb->IsKinematic()) {
            world.ClearVelocity(e.id);
            world.SetPose(e.id, e.written);
            KeepStepPose(e);
            continue;
        }
        auto pose = world.GetPose(e.id);
        if (!pose) continue;
        Transform& t = rb->GetTransform();
        Vec3 p = t.Position();
        t.SetPosition({pose->position.x, pose->position.y, p.z});
        if (!rb->FreezeRotation()) {
            Vec3 eu = t.EulerAngles();
            t.SetRotation(Quat::Euler(eu.x, eu.y, pose->angle * kRad2Deg));
        }
        e.written = PoseOf(t);
        if (rb->FreezeRotation()) e.written.angle = pose->angle;
        e.pushedStamp = e.writtenStamp = t.WorldStamp();  // this write is physics' own, not a move by code
        KeepStepPose(e);
    }
}

void PhysicsSystem::Impl::KeepStepPose(BodyEntry& e) {
    Transform& t = e.component->GetTransform();
    e.after = StepPose::Of(t);
    e.afterStamp = t.WorldStamp();
    if (e.jumped) e.before = e.after;
    e.jumped = false;
}

BoxCollider* PhysicsSystem::Impl::ColliderOf(ShapeId s) {
    auto uid = world.GetUserId(s);
    if (!uid) return nullptr;
    auto it = colliders.find(*uid);
    return it == colliders.end() ? nullptr : it->second.component.Get();
}

namespace {
// Who hears a collider's contacts: its own object, and the object of the body it rides on.
std::vector<Ref<GameObject>> ReceiversOf(BoxCollider& c) {
    std::vector<Ref<GameObject>> out{Ref<GameObject>(&c.GetGameObject())};
    if (Rigidbody* rb = c.AttachedRigidbody(); rb && &rb->GetGameObject() != &c.GetGameObject())
        out.emplace_back(&rb->GetGameObject());
    return out;
}

using TriggerDelivery = void (*)(GameObject&, BoxCollider&);

// One trigger start or end, to the trigger's side and — unless both are triggers, when the world reports
// each side itself — to the other side.
template <class ColliderOfFn>
void DeliverTrigger(const TriggerEvent& t, ColliderOfFn&& colliderOf, TriggerDelivery deliver) {
    Ref<BoxCollider> a(colliderOf(t.triggerShape)), b(colliderOf(t.otherShape));
    if (!a || !b) return;
    for (auto& o : ReceiversOf(*a))
        if (o && b) deliver(*o, *b);
    if (!b->IsTrigger())
        for (auto& o : ReceiversOf(*b))
            if (o && a) deliver(*o, *a);
}
}  // namespace

// Messages, after everything has moved. A component may destroy or disable things while handling them;
// handles are checked before every delivery.
void PhysicsSystem::Impl::Deliver() {
    // The step's events are swapped out of the world into this buffer, which nothing else touches while they
    // are delivered, and whose capacity serves the next steps.
    world.PullEvents(events);
    const PhysicsEvents& ev = events;
    auto colliderOf = [this](ShapeId s) { return ColliderOf(s); };
    for (const TriggerEvent& t : ev.triggerEnters)
        DeliverTrigger(t, colliderOf, &internal::ContactDelivery::TriggerEnter);
    for (const TriggerEvent& t : ev.triggerExits)
        DeliverTrigger(t, colliderOf, &internal::ContactDelivery::TriggerExit);
    for (const CollisionEvent& c : ev.collisionEnters) {
        Ref<BoxCollider> a(ColliderOf(c.shapeA)), b(ColliderOf(c.shapeB));
        if (!a || !b) continue;
        // Each side hears the impulse the contact gave the other side's body.
        for (auto& o : ReceiversOf(*a))
            if (o && b) {
                Vec2 j = c.ImpulseOn(c.shapeB);
                internal::ContactDelivery::CollisionEnter(
                    *o, Collision{&b->GetGameObject(), b.Get(), {j.x, j.y, 0}});
            }
        for (auto& o : ReceiversOf(*b))
            if (o && a) {
                Vec2 j = c.ImpulseOn(c.shapeA);
                internal::ContactDelivery::CollisionEnter(
                    *o, Collision{&a->GetGameObject(), a.Get(), {j.x, j.y, 0}});
            }
    }
}

}  // namespace snoot
