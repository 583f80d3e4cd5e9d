#include "physics/contact_delivery.h"

#include <vector>

#include <snoot/game_object.h>
#include <snoot/physics.h>

namespace snoot::internal {

namespace {
template <class F>
void ForEachListener(GameObject& to, F&& f) {
    // Messages go to every awoken component of the object, enabled or not; one that is destroyed while
    // handling a message is skipped from then on.
    std::vector<Ref<Component>> comps;
    for (auto& c : to.Components()) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.Get(); c && c->HasAwoken()) f(*c);
}
}  // namespace

void ContactDelivery::TriggerEnter(GameObject& to, BoxCollider& other) {
    Ref<BoxCollider> o(&other);
    ForEachListener(to, [&](Component& c) {
        if (o) c.OnTriggerEnter(*o);
    });
}

void ContactDelivery::TriggerExit(GameObject& to, BoxCollider& other) {
    Ref<BoxCollider> o(&other);
    ForEachListener(to, [&](Component& c) {
        if (o) c.OnTriggerExit(*o);
    });
}

void ContactDelivery::CollisionEnter(GameObject& to, const Collision& collision) {
    Ref<GameObject> other(collision.other);
    ForEachListener(to, [&](Component& c) {
        if (other) c.OnCollisionEnter(collision);
    });
}

}  // namespace snoot::internal
