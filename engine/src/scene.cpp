/*
 * Owns a scene's objects and decides when their components' hooks run. Objects are built detached,
 * then Place links them, marks whole trees active and only then wakes their components; RunStarts
 * and the update loops take over from there. Destruction is deferred: Destroy only flags and
 * queues, and ProcessDestroys later runs the hooks and frees the memory. Hooks may change the
 * scene while it is being walked, so the code loops by index, walks copies of child lists, and
 * holds weak Refs that turn null when their target is freed.
 */
#include <snoot/scene.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <snoot/engine.h>

namespace snoot {

namespace {
// For misuse the scene cannot continue from, such as placing an object twice; it does not return,
// so callers need no path after it.
[[noreturn]] void Fatal(const std::string& what) {
    std::fprintf(stderr, "snoot: %s\n", what.c_str());
    std::abort();
}

// The copy holds Refs, so a child freed by an earlier call of `f` is skipped instead of being
// reached through a stale pointer.
template <class F>
void ForEachChildSnapshot(GameObject& o, F&& f) {
    // Hooks may re-parent or create children; walk the children as they were.
    std::vector<Ref<GameObject>> kids;
    kids.reserve(o.GetTransform().Children().size());
    for (Transform* t : o.GetTransform().Children()) kids.emplace_back(&t->GetGameObject());
    for (auto& k : kids)
        if (GameObject* c = k.Get()) f(*c);
}
}  // namespace

Scene::Scene(Engine& engine) : _engine(&engine) {}

// Clearing here lets OnDisable and OnDestroy run while the scene's members still exist.
Scene::~Scene() {
    Clear();
}

// The pool owns the object, and _poolSlot records its index so that FreeTree can remove it without
// a search. The result has no parent, is not a root, and stays outside the scene until it is
// placed.
GameObject* Scene::CreateDetached(std::string name) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = owned.get();
    raw->_poolSlot = static_cast<int>(_pool.size());
    _pool.push_back(std::move(owned));
    return raw;
}

// Under a detached parent the new object stays detached too, and joins the scene when that tree is
// placed. Otherwise its active flag is worked out here directly, without calling any hook.
GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    GameObject* raw = CreateDetached(std::move(name));
    if (parent) {
        raw->_transform._parent = &parent->_transform;
        raw->_transform.Touch();
        parent->_transform._children.push_back(&raw->_transform);
        if (parent->_inScene) {
            raw->_inScene = true;
            raw->_activeInHierarchy = parent->_activeInHierarchy && raw->_activeSelf;
        }
    } else {
        raw->_inScene = true;
        raw->_activeInHierarchy = raw->_activeSelf;
        _roots.push_back(raw);
    }
    return raw;
}

// For trees that were built but not placed: it calls neither OnDisable nor OnDestroy, and ignores
// null and objects already in the scene.
void Scene::DestroyDetached(GameObject* root) {
    if (!root || root->_inScene) return;
    if (Transform* p = root->_transform._parent) {
        auto& s = p->_children;
        s.erase(std::remove(s.begin(), s.end(), &root->_transform), s.end());
        root->_transform._parent = nullptr;
        root->_transform.Touch();
    }
    FreeTree(*root);
    CompactComponents();
}

// Appending makes registration order the order in which the update hooks run.
void Scene::RegisterComponent(Component& c) {
    c._sceneSlot = static_cast<int>(_components.size());
    _components.push_back(&c);
}

void Scene::ActivateComponent(Component& c) {
    if (c._destroyRequested) return;
    if (!c._awoken) {
        // Set before Awake, so that if Awake switches its own object off and on again, Awake is
        // not run a second time.
        c._awoken = true;
        _startQueue.emplace_back(&c);
        c.Awake();
    }
    // Checked after Awake, which may have disabled the component, deactivated its object or asked
    // for its destruction. Awake itself runs even on a disabled component; OnEnable does not.
    if (c._enabled && c._gameObject->_activeInHierarchy && !c._destroyRequested) c.OnEnable();
}

void Scene::SetHierarchyActive(GameObject& o, bool parentActive) {
    bool now = parentActive && o._activeSelf;
    // An unchanged flag ends the walk: an object switched off by its own _activeSelf shields its
    // subtree from changes above it.
    if (now == o._activeInHierarchy) return;
    o._activeInHierarchy = now;
    if (now) {
        for (size_t i = 0; i < o._components.size() && o._activeInHierarchy; ++i)
            ActivateComponent(*o._components[i]);
    } else {
        ++o._deactivations;
        for (size_t i = 0; i < o._components.size(); ++i) {
            Component& c = *o._components[i];
            if (c._awoken && c._enabled) c.OnDisable();
        }
    }
    // Passes on the current flag, not `now`, because a hook above may have flipped it meanwhile.
    ForEachChildSnapshot(o, [&](GameObject& child) { SetHierarchyActive(child, o._activeInHierarchy); });
}

void Scene::MarkInScene(GameObject& o) {
    o._inScene = true;
    for (Transform* t : o._transform._children) MarkInScene(t->GetGameObject());
}

// Links one detached tree under `parent`, or among the roots, without waking anything; Place does
// that once every root is linked.
void Scene::PlaceRoot(GameObject& root, Transform* parent, bool worldPositionStays) {
    if (root._inScene) Fatal("Place: object '" + root.Name() + "' is already in the scene");
    Transform& t = root._transform;
    Vec3 pos = t._localPosition;
    Quat rot = t._localRotation;
    Vec3 scale = t._localScale;
    if (parent) {
        t._parent = parent;
        t.Touch();
        parent->_children.push_back(&t);
        // The local pose saved above is now taken as a world pose. Scale is divided by the
        // parent's: a wanted 2 under a parent scale of 4 is stored as 0.5, and a parent scale of 0
        // divides by 1 instead.
        if (worldPositionStays) {
            t.SetPosition(pos);
            t.SetRotation(rot);
            Vec3 ps = parent->LossyScale();
            auto safe = [](float v) { return v == 0 ? 1.0f : v; };
            t._localScale = {scale.x / safe(ps.x), scale.y / safe(ps.y), scale.z / safe(ps.z)};
            t.Touch();
        }
        if (!parent->GetGameObject()._inScene) return;  // nested build: stays detached with its new parent
    } else {
        _roots.push_back(&root);
    }
    MarkInScene(root);
}

void Scene::Place(const std::vector<GameObject*>& roots, Transform* parent, bool worldPositionStays) {
    for (GameObject* r : roots) PlaceRoot(*r, parent, worldPositionStays);
    // Under a detached parent nothing wakes yet; the hooks wait until the outermost tree is
    // placed.
    if (parent && !parent->GetGameObject()._inScene) return;
    bool parentActive = parent ? parent->GetGameObject()._activeInHierarchy : true;
    // First every object of every placed tree becomes active in the hierarchy (so searches made from an Awake
    // find objects whose Awake has not run yet), then the hooks run in tree and component order.
    struct Flags {
        static void Set(GameObject& o, bool parentActive) {
            o._activeInHierarchy = parentActive && o._activeSelf;
            for (Transform* t : o._transform._children) Set(t->GetGameObject(), o._activeInHierarchy);
        }
    };
    for (GameObject* r : roots) Flags::Set(*r, parentActive);
    struct Walk {
        static void Run(Scene& s, GameObject& o) {
            if (!o._activeInHierarchy) return;
            for (size_t i = 0; i < o._components.size() && o._activeInHierarchy; ++i) {
                Component& c = *o._components[i];
                // An earlier hook may already have woken this component through
                // SetHierarchyActive; skipping it avoids a second OnEnable.
                if (!c._awoken) s.ActivateComponent(c);
            }
            ForEachChildSnapshot(o, [&](GameObject& child) { Run(s, child); });
        }
    };
    std::vector<Ref<GameObject>> placed(roots.begin(), roots.end());
    for (auto& r : placed)
        if (GameObject* o = r.Get()) Walk::Run(*this, *o);
}

GameObject* Scene::Instantiate(const Template& tmpl, Vec3 position, Quat rotation) {
    std::vector<GameObject*> roots = tmpl.Build(*this);
    if (roots.size() != 1)
        Fatal("Instantiate: template '" + tmpl.Name() + "' does not have exactly one root");
    // The pose is written before Place, so Awake already sees the object where it belongs.
    roots[0]->_transform._localPosition = position;
    roots[0]->_transform._localRotation = rotation;
    roots[0]->_transform.Touch();
    Place(roots);
    return roots[0];
}

GameObject* Scene::Instantiate(const Template& tmpl, Transform* parent, bool worldPositionStays) {
    std::vector<GameObject*> roots = tmpl.Build(*this);
    if (roots.size() != 1)
        Fatal("Instantiate: template '" + tmpl.Name() + "' does not have exactly one root");
    Place(roots, parent, worldPositionStays);
    return roots[0];
}

// Only the address is kept, so during a frame the template must outlive the call until
// RunPendingLoad uses it. A later Load in the same frame replaces the earlier one.
void Scene::Load(const Template& scene) {
    _pendingLoad = &scene;
    if (!_inFrame) RunPendingLoad();
}

void Scene::RunPendingLoad() {
    const Template* load = _pendingLoad;
    if (!load) return;
    // Cleared first, so a Load requested by a hook below counts as a new request and is not wiped
    // out.
    _pendingLoad = nullptr;
    for (GameObject* r : std::vector<GameObject*>(_roots))
        if (!r->_keptAlive) Destroy(r);
    // The old objects are gone before the new ones wake, so a search from a new Awake finds only
    // the survivors marked _keptAlive and the new scene.
    ProcessDestroys();
    Place(load->Build(*this));
}

// The object stays alive and usable until ProcessDestroys; asking twice, or passing null, does
// nothing.
void Scene::Destroy(GameObject* object) {
    if (!object || object->_destroyRequested) return;
    object->_destroyRequested = true;
    _pendingObjects.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->_destroyRequested) return;
    component->_destroyRequested = true;
    _pendingComponents.emplace_back(component);
}

void Scene::ProcessDestroys() {
    // Hooks may queue further destructions, so batches are taken until both lists are empty. An
    // object freed along with its parent earlier in the batch shows up as a null Ref.
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        auto comps = std::move(_pendingComponents);
        auto objs = std::move(_pendingObjects);
        _pendingComponents.clear();
        _pendingObjects.clear();
        for (auto& r : comps)
            if (Component* c = r.Get()) RemoveComponentNow(*c);
        for (auto& r : objs)
            if (GameObject* o = r.Get()) DestroyNow(*o);
    }
    CompactComponents();
}

// The order matters: the whole tree is disabled, then told of its destruction, and only then
// unlinked and freed, so hooks can still reach their parents, siblings and children.
void Scene::DestroyNow(GameObject& o) {
    o._destroyRequested = true;
    if (o._inScene && o._activeInHierarchy) DisableTree(o);
    DestroyHooksTree(o);
    Transform& t = o._transform;
    if (t._parent) {
        auto& s = t._parent->_children;
        s.erase(std::remove(s.begin(), s.end(), &t), s.end());
        t._parent = nullptr;
        t.Touch();
    } else {
        _roots.erase(std::remove(_roots.begin(), _roots.end(), &o), _roots.end());
    }
    FreeTree(o);
}

void Scene::DisableTree(GameObject& o) {
    if (!o._activeInHierarchy) return;
    o._activeInHierarchy = false;
    ++o._deactivations;
    for (size_t i = 0; i < o._components.size(); ++i) {
        Component& c = *o._components[i];
        if (c._awoken && c._enabled) c.OnDisable();
    }
    ForEachChildSnapshot(o, [&](GameObject& child) { DisableTree(child); });
}

void Scene::DestroyHooksTree(GameObject& o) {
    for (size_t i = 0; i < o._components.size(); ++i) {
        Component& c = *o._components[i];
        // Flagged before the hook, so ActivateComponent refuses to wake it again if OnDestroy
        // changes the object's active state.
        c._destroyRequested = true;
        if (c._awoken) {
            c._awoken = false;  // OnDestroy runs once, even if the component was also destroyed on its own
            c.OnDestroy();
        }
    }
    ForEachChildSnapshot(o, [&](GameObject& child) {
        child._destroyRequested = true;
        DestroyHooksTree(child);
    });
}

void Scene::FreeTree(GameObject& o) {
    for (Transform* t : std::vector<Transform*>(o._transform._children)) FreeTree(t->GetGameObject());
    for (auto& c : o._components)
        if (c->_sceneSlot >= 0) {
            _components[static_cast<size_t>(c->_sceneSlot)] = nullptr;
            _hasNullSlots = true;
        }
    // Read after the children are freed, since their removal may have moved this object to another
    // slot. The swap moves only the owning pointers, so object addresses stay valid.
    size_t slot = static_cast<size_t>(o._poolSlot);
    if (slot != _pool.size() - 1) {
        std::swap(_pool[slot], _pool.back());
        _pool[slot]->_poolSlot = static_cast<int>(slot);
    }
    _pool.pop_back();  // destroys the object and its components: every Ref to them turns false here
}

void Scene::RemoveComponentNow(Component& c) {
    GameObject& o = *c._gameObject;
    if (c._awoken) {
        if (c._enabled && o._activeInHierarchy) c.OnDisable();
        c._awoken = false;
        c.OnDestroy();
    }
    if (c._sceneSlot >= 0) {
        // The slot is emptied, not erased, so the indexes held by the other components stay right
        // until CompactComponents.
        _components[static_cast<size_t>(c._sceneSlot)] = nullptr;
        _hasNullSlots = true;
    }
    auto& list = o._components;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }), list.end());
}

// Closes the gaps while keeping the order: A, null, B, null, C becomes A, B, C, with B now at slot
// 1 and C at slot 2.
void Scene::CompactComponents() {
    if (!_hasNullSlots) return;
    _hasNullSlots = false;
    size_t w = 0;
    for (size_t r = 0; r < _components.size(); ++r) {
        Component* c = _components[r];
        if (!c) continue;
        c->_sceneSlot = static_cast<int>(w);
        _components[w++] = c;
    }
    _components.resize(w);
}

// Takes every root, including those marked _keptAlive, which only a Load spares.
void Scene::Clear() {
    for (GameObject* r : std::vector<GameObject*>(_roots)) Destroy(r);
    ProcessDestroys();
    // Detached leftovers (a template built and never placed).
    while (!_pool.empty()) {
        // Climbs to the top of the detached tree so that it is freed as a whole.
        GameObject* o = _pool.back().get();
        while (o->_transform._parent) o = &o->_transform._parent->GetGameObject();
        DestroyDetached(o);
    }
    _startQueue.clear();
}

// Drops everything without calling OnDisable or OnDestroy. The lists of plain pointers go before
// the pool that owns what they point to.
void Scene::Discard() {
    _pendingObjects.clear();
    _pendingComponents.clear();
    _startQueue.clear();
    _components.clear();
    _roots.clear();
    _pool.clear();
    _hasNullSlots = false;
}

// Searches depth first, a parent before its children, and returns the first match or null.
// Inactive objects are found as well; detached ones are not.
GameObject* Scene::FindObject(std::string_view name) const {
    struct Find {
        static GameObject* In(GameObject& o, std::string_view n) {
            if (o.Name() == n) return &o;
            for (Transform* t : o.GetTransform().Children())
                if (GameObject* f = In(t->GetGameObject(), n)) return f;
            return nullptr;
        }
    };
    for (GameObject* r : _roots)
        if (GameObject* f = Find::In(*r, name)) return f;
    return nullptr;
}

void Scene::RunStarts() {
    if (_startQueue.empty()) return;
    std::vector<Ref<Component>> queue;
    // The queue is taken out whole, so components woken by a Start wait for the next call.
    queue.swap(_startQueue);
    std::vector<Ref<Component>> waiting;
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (!c || c->_started || c->_destroyRequested) continue;
        if (c->_enabled && c->_gameObject->_activeInHierarchy) {
            c->_started = true;
            c->Start();
        } else {
            waiting.push_back(std::move(ref));
        }
    }
    // Components still waiting because they are disabled or inactive go ahead of the newly queued
    // ones, keeping the order in which they awoke.
    waiting.insert(waiting.end(), _startQueue.begin(), _startQueue.end());
    _startQueue.swap(waiting);
}

// The size is read anew on each step, as a hook may register components. Those are passed over
// until RunStarts has started them, and slots emptied meanwhile are null. `skip` is the _skipHooks
// bit that spares a component the virtual call.
#define SNOOT_RUN_HOOK(Hook, skip)                                          \
    for (size_t i = 0; i < _components.size(); ++i) {                       \
        Component* c = _components[i];                                      \
        if (c && !(c->_skipHooks & (skip)) && c->_started && c->_enabled && \
            c->_gameObject->_activeInHierarchy)                             \
            c->Hook();                                                      \
    }

void Scene::RunFixedUpdate() {
    SNOOT_RUN_HOOK(FixedUpdate, Component::kSkipFixedUpdate)
}
void Scene::RunUpdate() {
    SNOOT_RUN_HOOK(Update, Component::kSkipUpdate)
}
void Scene::RunLateUpdate() {
    SNOOT_RUN_HOOK(LateUpdate, Component::kSkipLateUpdate)
}

}  // namespace snoot
