// GameObject: a named node of the scene tree with a tag, a layer, an active flag, a Transform and an ordered
// list of components.
//
// Owned by its Scene; hold it through Ref<GameObject>. Destroy is deferred to the end of the frame. An object
// is active in the hierarchy when it and all its ancestors are active; only then do its components run.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <snoot/component.h>
#include <snoot/transform.h>

namespace snoot {

class Scene;

class GameObject final : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);  // 0..31

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // Counts every change of this object to inactive in the hierarchy; timers bound to the object compare it.
    unsigned DeactivationCount() const { return _deactivations; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    GameObject* Parent() const;

    // The keep-alive mark: the object (moved to the root if needed) survives Scene::Load.
    void KeepAliveAcrossLoads();
    bool IsKeptAlive() const { return _keptAlive; }
    bool IsDestroyRequested() const { return _destroyRequested; }

    // Adds a component. On an object active in a live scene, its Awake and OnEnable run before this returns;
    // otherwise they wait for the object's first activation.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // Adds an already made component (the scene loader makes them from type names).
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = As<T>(c.get()); t && !c->_destroyRequested) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = As<T>(c.get()); t && !c->_destroyRequested) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children())
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->Parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  private:
    friend class Scene;
    friend class Transform;

    // `c` as a T, or null. A final class is told by its exact type: the searches of the scene ask this of
    // every component they pass, and a general dynamic_cast walks the class hierarchy on every miss.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (auto* t = As<T>(c.get()); t && !c->_destroyRequested) out.push_back(t);
        for (Transform* child : _transform.Children())
            child->GetGameObject().CollectInChildren<T>(out, includeInactive);
    }

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // false until the object is placed in the live scene
    bool _inScene = false;            // false while a template is being built
    bool _keptAlive = false;
    bool _destroyRequested = false;
    unsigned _deactivations = 0;
    int _poolSlot = -1;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace snoot
