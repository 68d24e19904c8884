#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// Where an object is: local position, z rotation and scale relative to its parent, and the
/// ordered list of its children. Every object has exactly one, owned by the object.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local placement.
    const Vector3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p) {
        if (layoutWatched_ && p != localPosition_) NoteLayoutMove();
        localPosition_ = p;
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        linearDirty_ = true;
    }
    const Vector3& localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s) {
        localScale_ = s;
        linearDirty_ = true;
    }

    // World placement (read very often, most of it for objects at the top: kept inline).
    Vector3 position() const { return parent_ == nullptr ? localPosition_ : ChildPosition(); }
    void setPosition(const Vector3& p);
    Quaternion rotation() const { return parent_ == nullptr ? localRotation_ : ChildRotation(); }
    void setRotation(const Quaternion& q);
    /// Euler z of the world rotation, degrees in [0, 360).
    float eulerZ() const { return rotation().eulerZ(); }
    /// Product of the scales up the chain (ignores shear).
    Vector3 lossyScale() const;

    /// World position of a point given in this transform's local space, and back.
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    /// World direction of a local direction (rotation only).
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Reparents; with worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    /// Moves this transform to the end of its parent's children (drawn after its siblings).
    void SetAsLastSibling();
    /// A direct child by name, or a path "A/B" of names below this one; nullptr when none.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform& other) const;

    /// An interface element places this transform: moves of it (and every reparenting anywhere)
    /// change the world's layout version, so a layout knows when it has something to do.
    void WatchForLayout() { layoutWatched_ = true; }

private:
    friend class World;
    struct Affine {  // x' = a x + c y + tx, y' = b x + d y + ty, z' = sz z + tz
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
        Vector3 apply(const Vector3& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
        Affine operator*(const Affine& o) const;
        Affine inverse() const;
    };
    Affine localMatrix() const;
    Vector3 ChildPosition() const;
    Quaternion ChildRotation() const;
    Affine worldMatrix() const;
    void DetachFromParent();
    void NoteLayoutMove();

    GameObject& owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool layoutWatched_ = false;
    // The rotation and scale part of localMatrix (a, b, c, d), worked out again only after the
    // local rotation or scale changed: world positions read it for every parent, many times a frame.
    mutable bool linearDirty_ = true;
    mutable Affine linear_;
};

}  // namespace engine
