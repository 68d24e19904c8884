/*
 * Runs a call described as data by resolving the target object, then its component by class name,
 * then the operation by name. The first step that fails logs a warning and returns false. Nothing
 * is cached, so each Invoke sees the objects as they are then.
 */
#include "platform/ui/PersistentCall.h"

#include "platform/engine/Component.h"

#include <spdlog/spdlog.h>

namespace ui {

void PersistentCall::Describe(engine::RecordBuilder<PersistentCall>& b) {
    b.field("target", &PersistentCall::target)
        .field("component", &PersistentCall::component)
        .field("method", &PersistentCall::method)
        .field("argument", &PersistentCall::argument);
}

bool PersistentCall::Invoke() const {
    engine::GameObject* object = target.get();
    if (object == nullptr) {
        spdlog::warn("interface call {}.{}: the target object is gone", component, method);
        return false;
    }
    engine::Component* c = object->GetComponent(component);
    if (c == nullptr) {
        spdlog::warn("interface call: '{}' has no component {}", object->name(), component);
        return false;
    }
    // A false result from Call is reported as an unknown operation.
    if (!c->Call(method, argument)) {
        spdlog::warn("interface call: {} has no operation '{}'", component, method);
        return false;
    }
    return true;
}

}  // namespace ui
