// Scene: owns every GameObject, runs the component lifecycle and the per-frame calls, and carries out the
// deferred destructions.
//
// Objects are created with CreateObject (live at once) or built by a Template (detached until placed).
// Destroy(...) only marks: the thing keeps existing until ProcessDestroys at the end of the frame, when its
// components get OnDisable/OnDestroy and every Ref to it turns false.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <snoot/game_object.h>
#include <snoot/math.h>
#include <snoot/template.h>

namespace snoot {

class Engine;

class Scene {
  public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return *_engine; }

    // A new object under `parent` (nullptr: at the root). Under a detached parent (inside a template's Build)
    // it is detached too.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // A new detached root for a template's Build.
    GameObject* CreateDetached(std::string name);
    // Frees detached objects that were built but not placed (e.g. a template that failed half-way).
    void DestroyDetached(GameObject* root);

    // Instantiates a single-root template at a world position and rotation, at the scene root.
    GameObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation);
    // Instantiates a single-root template under `parent`: with worldPositionStays the template's own
    // placement is taken as world placement, otherwise as local placement under the parent.
    GameObject* Instantiate(const Template& tmpl, Transform* parent, bool worldPositionStays = false);
    // Places already built detached roots (at the root, or under `parent`) and runs their lifecycle.
    void Place(const std::vector<GameObject*>& roots, Transform* parent = nullptr,
               bool worldPositionStays = false);

    // Replaces the scene's contents: every root not kept alive is destroyed, then `scene`'s roots are placed.
    // Inside a frame the load happens after that frame's destructions.
    void Load(const Template& scene);

    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys every marked thing now (the frame does it after LateUpdate).
    void ProcessDestroys();
    // Destroys everything, kept-alive objects included (engine shutdown).
    void Clear();
    // Frees everything without running any hook (a killed app).
    void Discard();

    const std::vector<GameObject*>& Roots() const { return _roots; }
    // First object with this exact name, depth first over the roots; inactive ones included.
    GameObject* FindObject(std::string_view name) const;

    // The first component of type T on an object active in the hierarchy, roots and their trees in order.
    template <class T>
    T* FindFirstObjectOfType() const {
        for (GameObject* root : _roots)
            if (T* t = root->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* root : _roots)
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    size_t ObjectCount() const { return _pool.size(); }

  private:
    // Per-frame calls, made by Engine::Frame only.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Engine;

    void RegisterComponent(Component& c);
    void ActivateComponent(Component& c);  // Awake if needed, then OnEnable if enabled
    void SetHierarchyActive(GameObject& o, bool parentActive);
    void PlaceRoot(GameObject& root, Transform* parent, bool worldPositionStays);
    void MarkInScene(GameObject& o);
    void DestroyNow(GameObject& o);
    void DisableTree(GameObject& o);
    void DestroyHooksTree(GameObject& o);
    void FreeTree(GameObject& o);
    void RemoveComponentNow(Component& c);
    void CompactComponents();
    void RunPendingLoad();

    Engine* _engine;
    std::vector<std::unique_ptr<GameObject>> _pool;  // every object, live or detached
    std::vector<GameObject*> _roots;
    std::vector<Component*> _components;      // update order; null slots are compacted after destructions
    std::vector<Ref<Component>> _startQueue;  // awoken, not started yet
    std::vector<Ref<GameObject>> _pendingObjects;
    std::vector<Ref<Component>> _pendingComponents;
    const Template* _pendingLoad = nullptr;
    bool _hasNullSlots = false;
    bool _inFrame = false;  // set by the engine: a Load then waits for the end of the frame
};

}  // namespace snoot
