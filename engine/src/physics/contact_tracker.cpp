#include "physics/contact_tracker.h"

#include "physics/box2d_glue.h"

#include <functional>

namespace snoot::internal {

size_t ContactTracker::PairHash::operator()(const PairKey& key) const {
    uint64_t a = (static_cast<uint64_t>(key.a.generation) << 32) | key.a.index;
    uint64_t b = (static_cast<uint64_t>(key.b.generation) << 32) | key.b.index;
    return std::hash<uint64_t>{}(a * 0x9E3779B97F4A7C15ull ^ b);
}

ContactTracker::PairKey ContactTracker::KeyOf(b2Contact* contact) {
    ShapeId a = ShapeIdOf(contact->GetFixtureA());
    ShapeId b = ShapeIdOf(contact->GetFixtureB());
    return b < a ? PairKey{b, a} : PairKey{a, b};
}

bool ContactTracker::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    if (fixtureA->IsSensor() || fixtureB->IsSensor()) return false;
    const b2Filter& a = fixtureA->GetFilterData();
    const b2Filter& b = fixtureB->GetFilterData();
    return (a.maskBits & b.categoryBits) != 0 && (b.maskBits & a.categoryBits) != 0;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    auto [it, inserted] = _touching.try_emplace(KeyOf(contact), 0);
    ++it->second;
    if (!inserted) return;  // the pair was already touching at the end of the last step
    _pendingByContact[contact] = _pending.size();
    _pending.push_back({ShapeIdOf(contact->GetFixtureA()), ShapeIdOf(contact->GetFixtureB()), {}});
}

void ContactTracker::EndContact(b2Contact* contact) {
    _pendingByContact.erase(contact);
    auto it = _touching.find(KeyOf(contact));
    if (it == _touching.end()) return;
    if (--it->second <= 0) {
        it->second = 0;
        _maybeEnded.push_back(it->first);
    }
}

void ContactTracker::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    // Called for every touching contact every step: the common case is that nothing began.
    if (_pendingByContact.empty()) return;
    auto it = _pendingByContact.find(contact);
    if (it == _pendingByContact.end()) return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // The solver pushes body B along +normal and +tangent (A the opposite way); tangent = cross(normal, 1).
    b2Vec2 normal = manifold.normal;
    b2Vec2 tangent = b2Cross(normal, 1.0f);
    b2Vec2 total(0.0f, 0.0f);
    for (int32 i = 0; i < impulse->count; ++i) {
        total += impulse->normalImpulses[i] * normal + impulse->tangentImpulses[i] * tangent;
    }
    // Continuous collision may solve the same contact again later in the step: impulses add up.
    _pending[it->second].impulse += FromB2(total);
}

void ContactTracker::EndStep(std::vector<CollisionEvent>& out) {
    out.insert(out.end(), _pending.begin(), _pending.end());
    _pending.clear();
    _pendingByContact.clear();
    for (const PairKey& key : _maybeEnded) {
        auto it = _touching.find(key);
        if (it != _touching.end() && it->second == 0) _touching.erase(it);
    }
    _maybeEnded.clear();
}

}  // namespace snoot::internal
