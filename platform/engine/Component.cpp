/*
 * Carries out what a component asks of its surroundings, going through its object to the world and
 * through info_ to the operations callable by name. Invoke and InvokeRepeating look the operation
 * up once and leave an entry with the world's scheduler, timed on the game clock; Call runs the
 * operation at once. world() and transform() dereference object_ unchecked, so they need an
 * attached component.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

#include <spdlog/spdlog.h>

namespace engine {

namespace {

// Logs a miss, unlike Call, which reports it by returning false: the delayed calls return nothing,
// so this warning is their only sign of a wrong name.
const MethodInfo* FindMethod(const Component& c, std::string_view method) {
    const ClassInfo* info = c.classInfo();
    const MethodInfo* m = info != nullptr ? info->method(method) : nullptr;
    if (m == nullptr) {
        spdlog::warn("{} has no operation '{}' callable by name", info != nullptr ? info->name : "component", method);
    }
    return m;
}

}  // namespace

// These values must stay the same as the member initialisers in the class, so that a reused
// instance starts like a new one.
void Component::ForgetPlace() {
    object_ = nullptr;
    info_ = nullptr;
    hooks_ = 0;
    order_ = 0;
    enabled_ = true;
    awoken_ = false;
    started_ = false;
    enabledCalled_ = false;
    queuedStart_ = false;
    destroyHooked_ = false;
    destroyed_ = false;
    UnbindHandle();
}

Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const { return object_->world(); }

const std::string& Component::className() const {
    static const std::string unnamed;
    return info_ != nullptr ? info_->name : unnamed;
}

// Stores the flag before telling the world, so isActiveAndEnabled already gives the new answer
// inside NotifyEnabled. Setting the same value again does nothing.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ != nullptr && !destroyed_) world().NotifyEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ != nullptr && object_->activeInHierarchy();
}

void Component::Invoke(std::string_view method, float delaySeconds) {
    if (destroyed_) return;
    if (const MethodInfo* m = FindMethod(*this, method)) {
        world().scheduler().Schedule(*this, *m, world().clock().time() + delaySeconds, -1);
    }
}

void Component::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    if (destroyed_) return;
    if (const MethodInfo* m = FindMethod(*this, method)) {
        // Invoke passes -1 as the interval for a single call, so a negative one given here becomes
        // 0 to stay distinct from that.
        world().scheduler().Schedule(*this, *m, world().clock().time() + delaySeconds,
                                     repeatSeconds < 0 ? 0 : repeatSeconds);
    }
}

void Component::CancelInvoke() { world().scheduler().Cancel(*this); }

void Component::CancelInvoke(std::string_view method) { world().scheduler().Cancel(*this, method); }

bool Component::IsInvoking() const { return world().scheduler().IsPending(*this); }

bool Component::IsInvoking(std::string_view method) const { return world().scheduler().IsPending(*this, method); }

bool Component::Call(std::string_view method) {
    const MethodInfo* m = info_ != nullptr ? info_->method(method) : nullptr;
    if (m == nullptr) return false;
    m->call(*this, CallArgument{});
    return true;
}

bool Component::Call(std::string_view method, const std::string& argument) {
    const MethodInfo* m = info_ != nullptr ? info_->method(method) : nullptr;
    if (m == nullptr) return false;
    m->call(*this, CallArgument{argument});
    return true;
}

bool Component::Call(std::string_view method, GameObject* argument) {
    const MethodInfo* m = info_ != nullptr ? info_->method(method) : nullptr;
    if (m == nullptr) return false;
    m->call(*this, CallArgument{argument});
    return true;
}

const ClassInfo* ClassInfoFor(const World& world, const std::type_info& type) {
    return world.registry().Find(std::type_index(type));
}

}  // namespace engine
