#pragma once

#include "core/LanguageFollower.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <string>

namespace holdout {

class GeneralScr;

/// A label that shows one interface text: "val" + number_val in the current language. Other
/// components change number_val and call Resfresh.
class ini_get : public engine::Component, public LanguageFollower {
public:
    /// Number of the text: the key is "val" + number_val.
    std::string number_val;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override { Resfresh(); }
    /// Shows the text again (empty when the text is missing).
    void Resfresh();
    void RefreshTexts() override { Resfresh(); }

    static void Register(engine::Registry& r);
};

}  // namespace holdout
