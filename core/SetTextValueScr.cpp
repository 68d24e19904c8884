/*
 * Copies a named field of another object's component into the text label on this object. Start
 * looks up the target and the label once, Update counts frames, and Refresh reads the field afresh
 * and writes it.
 */
#include "core/SetTextValueScr.h"

#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "toolkit/NamedField.h"

#include <spdlog/spdlog.h>

namespace holdout {

void SetTextValueScr::Start() {
    Finded = world().Find(__Object);
    _mono = Finded ? Finded->GetComponent(___Script) : nullptr;
    tmprotx = gameObject().GetComponent<ui::Text>();
    if (!_mono || !NamedField::Text(*_mono, _____Value)) {
        spdlog::error("{}: nothing to show: no field {}.{} on '{}'", gameObject().name(), ___Script, _____Value, __Object);
        // Refresh returns early on a null reference, so the label keeps the text it had.
        _mono = nullptr;
    }
    Refresh();
}

void SetTextValueScr::Update() {
    // The test comes before the count: with TimeIntervalSet 3 the first refresh here falls on the
    // fourth Update, then on every third one.
    if (timer >= TimeIntervalSet) {
        Refresh();
        timer = 0;
    }
    ++timer;
}

void SetTextValueScr::Refresh() {
    engine::Component* watched = _mono.get();
    ui::Text* label = tmprotx.get();
    if (watched == nullptr || label == nullptr) return;
    if (auto value = NamedField::Text(*watched, _____Value)) label->text = *value;
}

void SetTextValueScr::Register(engine::Registry& r) {
    r.Add<SetTextValueScr>("SetTextValueScr")
        .field("__Object", &SetTextValueScr::__Object)
        .field("___Script", &SetTextValueScr::___Script)
        .field("____Method", &SetTextValueScr::____Method)
        .field("_____Value", &SetTextValueScr::_____Value)
        .field("TimeIntervalSet", &SetTextValueScr::TimeIntervalSet);
}

}  // namespace holdout
