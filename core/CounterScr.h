#pragma once

#include "core/LanguageFollower.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <string>

namespace holdout {

class GeneralScr;

/// A label that counts a number up to a target: after FirstStartTime seconds, one step every
/// 0.1 s for about MaxTime seconds, the last step landing exactly on the target. The label shows
/// Text with "%N%N" replaced by the number (truncated to an integer) and, when IsLang, "lang"
/// replaced by the interface text "val" + LangIndex.
class CounterScr : public engine::Component, public LanguageFollower {
public:
    /// The number to reach; set by whoever creates the window, before the counter starts.
    float TargetNumber = 100;
    float CurrentNumber = 0;
    /// Seconds before the first step.
    float FirstStartTime = 1;
    /// Seconds the count takes (it sets the step size).
    float MaxTime = 3;
    std::string Text = "%N%N";
    bool IsLang = false;
    std::int32_t LangIndex = 0;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    /// A counter with a localised word takes it again and shows the number it is at.
    void RefreshTexts() override;
    /// One step of the count (a delayed call by name).
    void TimeTick();

    /// The label's text for a number.
    std::string Shown(float number) const;

    static void Register(engine::Registry& r);

private:
    void Show(float number);

    /// Seconds between steps.
    float DeltaTime = 0.1f;
    float IncreaseNumber = 1;
    std::string Text2;
};

}  // namespace holdout
