// Component: behaviour attached to a GameObject; the engine calls its hooks at fixed moments.
//
// Hooks (all optional, called by the scene only):
//   Awake        once, when the object is first active in the hierarchy (after the whole tree was built)
//   OnEnable     after Awake and on every change to active-and-enabled
//   Start        once, before the first Update or FixedUpdate
//   FixedUpdate  every fixed step, before the physics step
//   Update       every frame; LateUpdate after timers and tweens
//   OnDisable    on every change away from active-and-enabled (also before OnDestroy)
//   OnDestroy    at the real destruction, only if Awake ran
//   OnTriggerEnter / OnTriggerExit / OnCollisionEnter   after the physics step that produced the contact
// A derived class that overrides a hook replaces the base class's version (call it yourself to chain).
// Components are owned by their GameObject; hold them through Ref<T>.
#pragma once

#include <string_view>

#include <snoot/math.h>
#include <snoot/object.h>
#include <snoot/type_name.h>

namespace snoot {

class GameObject;
class Transform;
class BoxCollider;
class Engine;
class Scene;
namespace internal {
struct ContactDelivery;
}

// A collision contact as one side sees it.
struct Collision {
    GameObject* other = nullptr;  // valid during the call
    BoxCollider* otherCollider = nullptr;
    Vec3 impulse{};  // total impulse of the contact during the step that made it (N·s)
};

class Component : public Object {
  public:
    ~Component() override = default;

    // "Namespace.Class", given by SNOOT_COMPONENT in every concrete class.
    virtual std::string_view TypeName() const = 0;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasAwoken() const { return _awoken; }

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that does not override one of these three runs the empty one once; the scene then leaves that
    // component out of that pass for good, so only components with work in it cost a call every frame.
    virtual void FixedUpdate() { _skipHooks |= kSkipFixedUpdate; }
    virtual void Update() { _skipHooks |= kSkipUpdate; }
    virtual void LateUpdate() { _skipHooks |= kSkipLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(BoxCollider& /*other*/) {}
    virtual void OnTriggerExit(BoxCollider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  private:
    friend class Scene;
    friend class GameObject;
    friend struct internal::ContactDelivery;  // the physics system's messages reach the hooks through it

    enum : uint8_t { kSkipFixedUpdate = 1, kSkipUpdate = 2, kSkipLateUpdate = 4 };
    GameObject* _gameObject = nullptr;
    int _sceneSlot = -1;     // index in the scene's update list
    uint8_t _skipHooks = 0;  // the per-frame hooks this component's class leaves empty
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroyRequested = false;
};

}  // namespace snoot
