/*
 * Keeps an object's effective active flag in step with its own flag and its parent's, leaving
 * tags, attachment and hooks to the World. SetActive and HierarchyChanged both lead to
 * RefreshActiveInHierarchy, which stores the new state, informs the World and then recurses into
 * the children. Neither starts that walk while the object is being built or once it is destroyed.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {
    BindHandle(world.handles());
}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) { world_.Retag(*this, std::move(tag)); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!building_ && !destroyed_) RefreshActiveInHierarchy(true);
}

void GameObject::HierarchyChanged() {
    if (!building_ && !destroyed_) RefreshActiveInHierarchy(true);
}

void GameObject::RefreshActiveInHierarchy(bool notify) {
    const Transform* p = transform_.parent();
    const bool should = activeSelf_ && (p == nullptr || p->gameObject().activeInHierarchy_);
    // Clearing activeSelf_ under an inactive parent leaves this false, so the walk ends with no
    // hooks here or below.
    if (should == activeInHierarchy_) return;
    // Stored before the children are walked, because each child reads its parent's flag.
    activeInHierarchy_ = should;
    if (should) {
        if (notify) world_.Awaken(*this);
    } else if (notify) {
        world_.Deactivate(*this);
    }
    // Children may be added or removed by the hooks: walk a copy (in borrowed room: the children's
    // own walks borrow theirs).
    auto children = world_.transformScratch_.Borrow();
    children->assign(transform_.children().begin(), transform_.children().end());
    for (Transform* child : *children) {
        GameObject& c = child->gameObject();
        if (!c.building_ && !c.destroyed_) c.RefreshActiveInHierarchy(notify);
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, const ClassInfo* info) {
    Component& c = *component;
    world_.Attach(*this, std::move(component), info);
    if (!building_ && activeInHierarchy_ && !destroyed_) world_.Awaken(*this);
    return c;
}

Component* GameObject::GetComponent(std::string_view className) const {
    for (const auto& c : components_) {
        // Compares the exact class name, so a base's name does not find a derived component,
        // unlike the template lookup.
        if (!c->destroyed_ && c->info_ != nullptr && c->info_->name == className) return c.get();
    }
    return nullptr;
}

}  // namespace engine
