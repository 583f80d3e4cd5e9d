// ContactDelivery: how the physics system hands a step's trigger and collision messages to the components of
// an object. It is a friend of Component, so the message hooks stay out of the engine's public face.
#pragma once

namespace snoot {
class GameObject;
class BoxCollider;
struct Collision;
}  // namespace snoot

namespace snoot::internal {

struct ContactDelivery {
    static void TriggerEnter(GameObject& to, BoxCollider& other);
    static void TriggerExit(GameObject& to, BoxCollider& other);
    static void CollisionEnter(GameObject& to, const Collision& collision);
};

}  // namespace snoot::internal
