// Transform: an object's placement in the tree — local position, rotation (quaternion) and scale relative to
// its parent, with the world values derived on demand; also the tree itself (parent, ordered children).
//
// Every GameObject has exactly one Transform, living and dying with it. Children are kept in sibling order;
// re-parenting either keeps the world placement or keeps the local values, as the caller asks.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <snoot/math.h>

namespace snoot {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_owner; }

    // Local placement (relative to the parent; world for a root).
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        Touch();
    }
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat q) {
        _localRotation = q.Normalized();
        Touch();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        Touch();
    }
    // Degrees, each in [0, 360).
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) {
        _localRotation = Quat::Euler(degrees);
        Touch();
    }

    // World placement, derived through the parents (scale taken component-wise, without shear).
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 LossyScale() const;
    Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
    Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
    // Turns by the given Euler degrees about the object's own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(_localRotation * Quat::Euler(degrees)); }
    void SetPositionAndRotation(Vec3 world, Quat rotation) {
        SetPosition(world);
        SetRotation(rotation);
    }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // The tree.
    Transform* Parent() const { return _parent; }
    // Moves this object under `parent` (nullptr: to the scene root) at the end of its children. With
    // worldPositionStays the world placement is kept, otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;          // nullptr when out of range
    Transform* Find(std::string_view name) const;  // direct child by exact name, first in order
    const std::vector<Transform*>& Children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true also for itself

    // A number that changes whenever the world placement may have changed: this transform's local values or
    // parent, or any ancestor's. Two equal readings of one live transform mean it stayed where it was, so
    // per-step work (the physics pushing poses, colliders following) can skip what did not move. Costs a
    // walk up the parents, no arithmetic on placements.
    uint64_t WorldStamp() const;

  private:
    friend class Scene;
    void Touch() { ++_changes; }

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale{1, 1, 1};
    uint32_t _changes = 0;  // every write of the local values or the parent counts one
};

}  // namespace snoot
