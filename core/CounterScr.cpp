/*
 * Counts a label's number up with a chain of delayed calls. Start fixes the step size and books
 * the first TimeTick; a tick adds the step, redraws the label and books the next tick until the
 * target is reached. Drawing goes through Show, which does nothing when the object has no text.
 */
#include "core/CounterScr.h"

#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <limits>

namespace holdout {

namespace {

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // An empty pattern matches at any position, so the loop below would not end.
    if (what.empty()) return;
    // The search resumes behind the inserted text, so a replacement that holds the pattern is not
    // replaced again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

/// Truncated toward zero, kept within int64 (a count that ran away still prints).
long long Whole(float number) {
    if (std::isnan(number)) return 0;
    const double t = std::trunc(static_cast<double>(number));
    // Casting a value beyond int64 is undefined, so the bound sits just inside the limit of about
    // 9.22e18.
    if (t >= 9.2e18) return std::numeric_limits<long long>::max();
    if (t <= -9.2e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(t);
}

}  // namespace

void CounterScr::Start() {
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
    if (IsLang) {
        if (const GeneralScr* g = _GeneralScr.get()) Text2 = g->Text(LangIndex);
    }
    Show(0);
    // A count without a duration ends in its first step.
    IncreaseNumber = MaxTime > 0 ? TargetNumber / (MaxTime / DeltaTime) : TargetNumber - CurrentNumber;
    Invoke("TimeTick", FirstStartTime);
}

void CounterScr::RefreshTexts() {
    if (!IsLang) return;
    if (const GeneralScr* g = _GeneralScr.get()) Text2 = g->Text(LangIndex);
    Show(CurrentNumber);
}

// With the defaults a tick adds 100 / (3 / 0.1), about 3.33, so some 30 ticks run.
void CounterScr::TimeTick() {
    CurrentNumber += IncreaseNumber;
    // A target at or below the current number fails this test at once, and the label jumps to it.
    if (TargetNumber > CurrentNumber) {
        Invoke("TimeTick", DeltaTime);
    } else {
        CurrentNumber = TargetNumber;
    }
    Show(CurrentNumber);
}

std::string CounterScr::Shown(float number) const {
    std::string shown = Text;
    // The number goes in first, so a "%N%N" inside the localised word stays as it is.
    ReplaceAll(shown, "%N%N", std::to_string(Whole(number)));
    if (IsLang) ReplaceAll(shown, "lang", Text2);
    return shown;
}

void CounterScr::Show(float number) {
    if (ui::Text* label = gameObject().GetComponent<ui::Text>()) label->text = Shown(number);
}

void CounterScr::Register(engine::Registry& r) {
    r.Add<CounterScr>("CounterScr")
        .field("TargetNumber", &CounterScr::TargetNumber)
        .field("CurrentNumber", &CounterScr::CurrentNumber)
        .field("FirstStartTime", &CounterScr::FirstStartTime)
        .field("MaxTime", &CounterScr::MaxTime)
        .field("Text", &CounterScr::Text)
        .field("IsLang", &CounterScr::IsLang)
        .field("LangIndex", &CounterScr::LangIndex)
        .method("TimeTick", &CounterScr::TimeTick);
}

}  // namespace holdout
