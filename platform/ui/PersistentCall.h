#pragma once

#include "platform/engine/FieldTraits.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <string>

namespace ui {

/// A handler written in the data: call `method` of the component of class `component` on the object `target`,
/// with the string `argument` (operations without a parameter ignore it).
struct PersistentCall {
    engine::Ref<engine::GameObject> target;
    std::string component;
    std::string method;
    std::string argument;

    /// Runs it; false (with a warning) when the object, its component or the operation is missing.
    bool Invoke() const;

    static void Describe(engine::RecordBuilder<PersistentCall>& b);
};

}  // namespace ui
