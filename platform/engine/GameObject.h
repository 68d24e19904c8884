#pragma once

#include "platform/engine/HandleTable.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeKey.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class World;
struct ClassInfo;
struct ObjectDesc;

/// A scene object: a name, a tag, a layer, an active flag, a transform and components.
/// Objects belong to their World; create them through it and destroy them with World::Destroy.
class GameObject final : public Handled {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation cascades: the subtree's components get their enable or disable hooks.
    void SetActive(bool active);

    /// True from the moment Destroy was called on it or an ancestor.
    bool destroyed() const { return destroyed_; }
    /// Survives scene loads (with everything under it).
    bool keepOnLoad() const { return keepOnLoad_; }
    /// Creation order, shared by all objects of a world.
    std::uint64_t creationIndex() const { return creationIndex_; }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component, const ClassInfo* info);

    /// The first live component of type T (or derived from it), in the order they were added.
    /// Remembered per type until a component is added to or destroyed on the object, so asking
    /// every frame costs a few pointer compares.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// On this object or its descendants (depth first); inactive ones only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// On this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    /// By class name (the name the registry knows), or nullptr.
    Component* GetComponent(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    /// One remembered answer of GetComponent<T>: the type's key and what was found (maybe none).
    struct Lookup {
        const void* type = nullptr;
        void* found = nullptr;
    };
    static constexpr std::size_t kLookups = 8;
    template <class T>
    T* FindComponent() const;
    /// Forgets every remembered lookup (a component came or went).
    void ForgetLookups() const { lookupCount_ = 0; }
    void HierarchyChanged();
    void RefreshActiveInHierarchy(bool notify);

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the world activates it
    bool destroyed_ = false;
    bool keepOnLoad_ = false;
    bool building_ = true;  // being assembled: no hooks yet
    std::uint64_t creationIndex_ = 0;
    const ObjectDesc* madeFrom_ = nullptr;  // the template that made it, when it may be kept for reuse
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::array<Lookup, kLookups> lookups_{};
    mutable std::size_t lookupCount_ = 0;  // filled entries; beyond kLookups the oldest is replaced
};

}  // namespace engine

#include "platform/engine/Component.h"

namespace engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    component->hooks_ = HookMask<T>();
    AddComponent(std::move(component), ClassInfoFor(world_, typeid(T)));
    return ref;
}

template <class T>
T* GameObject::FindComponent() const {
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponent() const {
    const void* type = TypeKey<T>();
    const std::size_t filled = lookupCount_ < kLookups ? lookupCount_ : kLookups;
    for (std::size_t i = 0; i < filled; ++i) {
        if (lookups_[i].type == type) return static_cast<T*>(lookups_[i].found);
    }
    T* found = FindComponent<T>();
    lookups_[lookupCount_ % kLookups] = {type, found};
    ++lookupCount_;
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const Transform* child : transform_.children()) {
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    auto mine = GetComponents<T>();
    out.insert(out.end(), mine.begin(), mine.end());
    for (const Transform* child : transform_.children()) {
        auto theirs = child->gameObject().GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), theirs.begin(), theirs.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace engine
