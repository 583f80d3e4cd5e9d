/*
 * Keeps a game object's flags and its components in step with the scene. SetActive stores the
 * object's own flag and lets the scene work out the hierarchy flag from it and the parent's;
 * before the object is in the scene, only the flag changes. The object owns its components, while
 * the scene registers and activates them.
 */
#include <snoot/game_object.h>

#include <snoot/engine.h>
#include <snoot/scene.h>

namespace snoot {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    _layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

GameObject* GameObject::Parent() const {
    Transform* p = _transform.Parent();
    return p ? &p->GetGameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (!_inScene) return;
    GameObject* parent = Parent();
    // A root has no parent to hold it back, so it is treated as if it had an active one.
    _scene->SetHierarchyActive(*this, parent ? parent->_activeInHierarchy : true);
}

void GameObject::KeepAliveAcrossLoads() {
    if (_transform.Parent()) _transform.SetParent(nullptr, true);
    _keptAlive = true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    // The back pointer is set before the scene sees the component, because the component's own
    // methods reach the scene and engine through it.
    _scene->RegisterComponent(c);
    if (_inScene && _activeInHierarchy) _scene->ActivateComponent(c);
}

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

Engine& Component::GetEngine() const {
    return _gameObject->GetScene().GetEngine();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_gameObject->_inScene || !_gameObject->_activeInHierarchy) return;
    if (enabled) {
        _gameObject->_scene->ActivateComponent(*this);
    } else if (_awoken) {
        // A component switched off before it has awoken gets no OnDisable call.
        OnDisable();
    }
}

}  // namespace snoot
