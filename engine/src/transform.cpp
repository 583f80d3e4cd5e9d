/*
 * Keeps a tree of positions, rotations and scales. The values are stored relative to the parent,
 * and world values are worked out by walking up the chain at each call; the world setters convert
 * back through the parent. Sibling order lives in the parent's child list or, for a root, in the
 * scene's root list, so changing parents also moves the entry between lists.
 */
#include <snoot/transform.h>

#include <algorithm>

#include <snoot/game_object.h>
#include <snoot/scene.h>

namespace snoot {

namespace {
// A zero divisor counts as 1, so an axis scaled flat gives back its value undivided instead of
// infinity.
Vec3 Divide(Vec3 a, Vec3 b) {
    auto safe = [](float v) { return v == 0 ? 1.0f : v; };
    return {a.x / safe(b.x), a.y / safe(b.y), a.z / safe(b.z)};
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Position() + Rotation() * Vec3::Scale(LossyScale(), local);
}

// Undoes TransformPoint in reverse order: position, rotation, then scale. With position 10 and
// scale 2 on x and no rotation, local 3 maps to 16, and 16 returns as (16 - 10) / 2 = 3.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Divide(Rotation().Inverse() * (world - Position()), LossyScale());
}

Vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
    Touch();
}

Quat Transform::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quat world) {
    // Normalising keeps rounding errors from building up over repeated sets.
    _localRotation = (_parent ? _parent->Rotation().Inverse() * world : world).Normalized();
    Touch();
}

// A hash, so it is useful only for comparing with an earlier stamp for equality; its size or order
// means nothing.
uint64_t Transform::WorldStamp() const {
    // Each link mixes in which transform it is and how often it changed, so a change anywhere up the chain,
    // or a new parent, gives another number.
    uint64_t h = 0x9e3779b97f4a7c15ull;
    for (const Transform* t = this; t; t = t->_parent) {
        h ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t)) + t->_changes + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
    }
    return h;
}

Vec3 Transform::LossyScale() const {
    return _parent ? Vec3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

// Looks at direct children only and returns the first match.
Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : _children)
        if (c->_owner->Name() == name) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (_parent) {
        auto& s = _parent->_children;
        return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    auto& roots = _owner->GetScene()._roots;
    auto it = std::find(roots.begin(), roots.end(), _owner);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the erase, so the index refers to the shortened list: moving A to 2 in A,
        // B, C gives B, C, A.
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, item);
    };
    if (_parent)
        move(_parent->_children, this);
    else
        move(_owner->GetScene()._roots, _owner);
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to bring the huge index down to the end.
    SetSiblingIndex(1 << 30);
}

// A transform counts as a child of itself, which is how SetParent also refuses an object as its
// own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle: refused, as a no-op
    // The world values are read through the old parent, so they must be taken before the link
    // changes.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    Scene& scene = _owner->GetScene();

    if (_parent) {
        auto& s = _parent->_children;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    } else {
        auto& r = scene._roots;
        r.erase(std::remove(r.begin(), r.end(), _owner), r.end());
    }
    _parent = parent;
    Touch();
    if (parent)
        parent->_children.push_back(this);
    else if (_owner->_inScene)
        scene._roots.push_back(_owner);

    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // Without worldPositionStays the local values are kept, and the object moves with its new
        // parent.
        _localScale = parent ? Divide(scale, parent->LossyScale()) : scale;
        Touch();
    }
    // A detached object moved under a live parent joins the scene; activity follows the new parent.
    if (parent && parent->_owner->_inScene && !_owner->_inScene) scene.MarkInScene(*_owner);
    if (_owner->_inScene)
        scene.SetHierarchyActive(*_owner, parent ? parent->_owner->ActiveInHierarchy() : true);
}

}  // namespace snoot
