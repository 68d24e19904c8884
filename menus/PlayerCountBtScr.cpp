/*
 * Polls the controller's PlayersCount and repaints the button when its chosen state changes.
 * Because it compares values instead of waiting for a click, a change made anywhere shows up at
 * the next Update.
 */
#include "menus/PlayerCountBtScr.h"

#include "core/GeneralScr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace holdout {

void PlayerCountBtScr::Start() { general_ = GeneralScr::Of(world()); }

void PlayerCountBtScr::Update() {
    // Looked up again for as long as the controller is missing; until then the button shows as not
    // chosen.
    if (!general_) general_ = GeneralScr::Of(world());
    const GeneralScr* general = general_.get();
    const bool selected = general != nullptr && general->PlayersCount == Count;
    // The initial -1 matches neither 0 nor 1, so the first Update paints the button in either
    // state.
    if (shown_ != static_cast<int>(selected)) ShowSelected(selected);
}

void PlayerCountBtScr::ShowSelected(bool selected) {
    shown_ = selected ? 1 : 0;
    if (auto* face = gameObject().GetComponent<ui::Image>()) face->color = selected ? SelectedColor : IdleColor;
    if (auto* label = gameObject().GetComponentInChildren<ui::Text>(true)) {
        label->color = selected ? SelectedTextColor : IdleTextColor;
    }
}

void PlayerCountBtScr::Register(engine::Registry& r) {
    r.Add<PlayerCountBtScr>("PlayerCountBtScr")
        .field("Count", &PlayerCountBtScr::Count)
        .field("SelectedColor", &PlayerCountBtScr::SelectedColor)
        .field("SelectedTextColor", &PlayerCountBtScr::SelectedTextColor)
        .field("IdleColor", &PlayerCountBtScr::IdleColor)
        .field("IdleTextColor", &PlayerCountBtScr::IdleTextColor);
}

}  // namespace holdout
