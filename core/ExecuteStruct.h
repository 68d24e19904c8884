#pragma once

#include "platform/engine/FieldTraits.h"

#include <string>

namespace holdout {

/// One call of a button: on the object named _Object ("Self": the button's own object), the
/// component of class __Script, its operation ___Method with the argument ____Parametr (empty:
/// the button's own object is passed instead). An empty method calls nothing.
struct ExecuteStruct {
    std::string _Object;
    std::string __Script;
    std::string ___Method;
    std::string ____Parametr;

    bool operator==(const ExecuteStruct&) const = default;

    static void Describe(engine::RecordBuilder<ExecuteStruct>& b);
};

}  // namespace holdout
