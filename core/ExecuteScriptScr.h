#pragma once

#include "core/ExecuteStruct.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <vector>

namespace holdout {

/// The calls a button makes when clicked, written in the scene as records: each names an object,
/// a component on it, an operation and its argument. The records run in order; an object or
/// component that cannot be found stops the list there. Then the button may remove itself or
/// one of its ancestors (a window's close button).
class ExecuteScriptScr : public engine::Component {
public:
    /// On start, run on the clicks of the button on the same object.
    bool AutoAddButtonEvent = true;
    /// After the calls, destroy this object or the ancestor LevelParent levels up.
    bool isDeleteSelf = false;
    std::int32_t LevelParent = 0;
    std::vector<ExecuteStruct> exestruct{ExecuteStruct{"GeneralObj", "GeneralScr", "", ""}};

    void Start() override;
    /// Runs the records (the click handler; also callable by name).
    void ExecuteScript();

    static void Register(engine::Registry& r);

private:
    engine::Ref<engine::GameObject> Finded;
};

}  // namespace holdout
