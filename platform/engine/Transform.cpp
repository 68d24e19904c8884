/*
 * Works out world placement on demand by composing local affine matrices up the parent chain, and
 * keeps parent and child links in step. World results are not stored, so a moved parent shows in
 * its descendants at their next read. The rotation and scale part of each local matrix is cached
 * behind a flag that the local setters raise. World setters convert into the parent's space and
 * then go through those local setters, which also carry the layout notice.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The product applies o first and this matrix second, so a parent stands to the left of its child.
// With a = 2 and tx = 3 here and o.tx = 5, c being 0, r.tx is 2 * 5 + 3 = 13.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.sz = sz * o.sz;
    r.tz = sz * o.tz + tz;
    return r;
}

Transform::Affine Transform::Affine::inverse() const {
    Affine r;
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-20f || std::fabs(sz) < 1e-20f) return r;  // degenerate: identity
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The offset is undone with the inverted linear part: for a = 2, tx = 6 and no rotation, r.a
    // is 0.5 and r.tx is -3, which takes 6 back to 0.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.sz = 1 / sz;
    r.tz = -tz / sz;
    return r;
}

Transform::Affine Transform::localMatrix() const {
    if (linearDirty_) {
        // Only the z part of the rotation acts in the plane.
        const float angle = localRotation_.eulerZ() * Quaternion::kDegToRad;
        const float cs = std::cos(angle), sn = std::sin(angle);
        linear_.a = cs * localScale_.x;
        linear_.b = sn * localScale_.x;
        linear_.c = -sn * localScale_.y;
        linear_.d = cs * localScale_.y;
        linearDirty_ = false;
    }
    // The offsets and the z scale are filled in on a copy at every call, because setLocalPosition
    // does not mark the cached part dirty.
    Affine m = linear_;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    m.sz = localScale_.z;
    m.tz = localPosition_.z;
    return m;
}

Transform::Affine Transform::worldMatrix() const {
    Affine m = localMatrix();
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Vector3 Transform::ChildPosition() const { return parent_->worldMatrix().apply(localPosition_); }

void Transform::setPosition(const Vector3& p) {
    // Under a parent whose scale is zero in the plane the inverse is the identity, so p becomes
    // the local position as it is.
    setLocalPosition(parent_ == nullptr ? p : parent_->worldMatrix().inverse().apply(p));
}

void Transform::NoteLayoutMove() { owner_.world().TouchLayout(); }

Quaternion Transform::ChildRotation() const {
    Quaternion q = localRotation_;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

void Transform::setRotation(const Quaternion& q) {
    // World rotation is parent * local, so the local one is the parent's inverse times q, in that
    // order.
    setLocalRotation(parent_ == nullptr ? q : parent_->rotation().inverse() * q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    }
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& local) const { return worldMatrix().apply(local); }

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return worldMatrix().inverse().apply(world);
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    owner_.world().TouchLayout();
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) return;  // no cycles
    owner_.world().TouchLayout();  // new parent rectangle, or a new canvas to lay it out
    // These three must be read before the detach, since they depend on the old parent chain.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vector3 ps = parent_ != nullptr ? parent_->lossyScale() : Vector3{1, 1, 1};
        // A parent scale near zero cannot be divided out, so the world value is then kept as the
        // local one. Normally a world scale of 6 under a parent of 2 gives 3.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-20f ? a : a / b; };
        setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Runs after the links and the placement are settled, so the owner is told about the finished
    // state.
    owner_.HierarchyChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_ == nullptr || parent_->children_.back() == this) return;
    owner_.world().TouchLayout();  // the drawing order changes
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Each pass consumes one name and takes the first child that bears it. There is no going back to a
// later sibling of the same name if the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : at->children_) {
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives nullptr, not the transform itself.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return t;
}

// Looks at strict ancestors only: a transform is not its own child, which is why SetParent tests
// for itself separately.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* p = parent_; p != nullptr; p = p->parent_) {
        if (p == &other) return true;
    }
    return false;
}

}  // namespace engine
