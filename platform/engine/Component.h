#pragma once

#include "platform/engine/HandleTable.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

class GameObject;
class Transform;
class World;
struct ClassInfo;

/// Which hooks a component class overrides, so the world only walks the components that
/// have something to do in a phase.
enum Hook : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookStart = 1u << 2,
    kHookTrigger = 1u << 3,
};

/// Behaviour attached to a scene object. The world calls the hooks in the order of a frame:
/// Awake and OnEnable on activation, Start before the first Update, Update, LateUpdate,
/// trigger contacts, OnDisable and OnDestroy. Hooks must be public in derived classes.
class Component : public Handled {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    /// The registry's description of this component's class; nullptr for unregistered classes.
    const ClassInfo* classInfo() const { return info_; }
    /// The class name the registry knows, or "" for an unregistered class.
    const std::string& className() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    bool started() const { return started_; }

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Trigger contacts; `other` is the other side's collider component.
    virtual void OnTriggerEnter2D(Component& other) { (void)other; }
    virtual void OnTriggerStay2D(Component& other) { (void)other; }
    virtual void OnTriggerExit2D(Component& other) { (void)other; }

    // Delayed and repeating calls of this component's own operations, by name, on the game clock.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    /// Calls an operation of this component by name now; false when the class has no such operation.
    bool Call(std::string_view method);
    bool Call(std::string_view method, const std::string& argument);
    bool Call(std::string_view method, GameObject* argument);

protected:
    /// Copies nothing of the place in the world (object, handle, order, hooks run): a derived
    /// class's assignment copies only its own state. The world resets a reused instance with it.
    Component& operator=(const Component&) { return *this; }

private:
    friend class GameObject;
    friend class World;

    /// Back to the place of an instance not yet attached (a kept instance waits for its next
    /// object). Every member below is reset here.
    void ForgetPlace();

    GameObject* object_ = nullptr;
    const ClassInfo* info_ = nullptr;
    std::uint32_t hooks_ = 0;
    std::uint64_t order_ = 0;  // creation order
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable did not yet
    bool queuedStart_ = false;
    bool destroyHooked_ = false;  // OnDestroy ran
    bool destroyed_ = false;
};

/// The hooks that T overrides (a type that inherits a hook unchanged does not get it called).
template <class T>
constexpr std::uint32_t HookMask() {
    std::uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) m |= kHookStart;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Component&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Component&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit2D), void (Component::*)(Component&)>) {
        m |= kHookTrigger;
    }
    return m;
}

/// The registry entry of a C++ type in the world's registry, or nullptr.
const ClassInfo* ClassInfoFor(const World& world, const std::type_info& type);

}  // namespace engine
