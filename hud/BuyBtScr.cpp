/*
 * Sells an item once and then locks its button. The bought flag lives in the controller's
 * BuyArray, where any value but 0 counts as bought, so a button started after the purchase finds
 * it there. CheckIfBuyed applies the bought look, and CheckMoney handles the price colour and
 * clickability until then.
 */
#include "hud/BuyBtScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "hud/HudWidgets.h"
#include "platform/engine/World.h"

namespace holdout {

void BuyBtScr::Start() {
    engine::GameObject* self = &gameObject();
    if (ItemImage) HudWidgets::SetPicture(HudWidgets::Child(self, kPictureChild), ItemImage);
    HudWidgets::SetLabel(HudWidgets::Child(self, kPriceLabelChild), HudWidgets::Price(Cost) + " $");
    General = GeneralScr::ObjectOf(world());
    CheckIfBuyed();
    CheckMoney();
    InvokeRepeating("CheckMoney", 1, 1);
}

// Turns the button to its bought look in one direction: nothing here brings the price label back.
void BuyBtScr::CheckIfBuyed() {
    if (!Bought()) return;
    engine::GameObject* self = &gameObject();
    HudWidgets::Show(HudWidgets::Child(self, kBoughtMarkChild), true);
    HudWidgets::Show(HudWidgets::Child(self, kPriceLabelChild), false);
    HudWidgets::SetClickable(self, false);
}

void BuyBtScr::CheckMoney() {
    const GeneralScr* g = general();
    // Leaving early once bought matters: enough money would otherwise make the button clickable
    // again after CheckIfBuyed switched it off.
    if (g == nullptr || Bought()) return;
    engine::GameObject* self = &gameObject();
    const bool affordable = ValidItem() && g->Money >= Cost;
    HudWidgets::SetClickable(self, affordable);
    HudWidgets::SetLabelColor(HudWidgets::Child(self, kPriceLabelChild), affordable ? StartColor : HudWidgets::kUnaffordable);
}

void BuyBtScr::ClickBuy() {
    GeneralScr* g = general();
    // All conditions are tested again, since clickability is refreshed once a second and the money
    // may have changed in between.
    if (g == nullptr || !ValidItem() || Bought() || g->Money < Cost) return;
    HudWidgets::Burst(gameObject(), Particles);
    g->Money -= Cost;
    // The flag must be set before CheckIfBuyed below, which returns at once while Bought is false.
    g->BuyArray[static_cast<std::size_t>(BuyIndex)] = 1;
    HudWidgets::Cue(g, Cue::Coin);
    CheckIfBuyed();
}

bool BuyBtScr::Bought() const {
    const GeneralScr* g = general();
    return g != nullptr && ValidItem() && g->BuyArray[static_cast<std::size_t>(BuyIndex)] != 0;
}

bool BuyBtScr::ValidItem() const {
    const GeneralScr* g = general();
    return g != nullptr && BuyIndex >= 0 && static_cast<std::size_t>(BuyIndex) < g->BuyArray.size();
}

GeneralScr* BuyBtScr::general() const {
    engine::GameObject* o = General.get();
    return o != nullptr ? o->GetComponent<GeneralScr>() : nullptr;
}

void BuyBtScr::Register(engine::Registry& r) {
    r.Add<BuyBtScr>("BuyBtScr")
        .field("ItemImage", &BuyBtScr::ItemImage)
        .field("Cost", &BuyBtScr::Cost)
        .field("BuyIndex", &BuyBtScr::BuyIndex)
        .field("StartColor", &BuyBtScr::StartColor)
        .field("Particles", &BuyBtScr::Particles)
        .field("General", &BuyBtScr::General)
        .method("CheckIfBuyed", &BuyBtScr::CheckIfBuyed)
        .method("CheckMoney", &BuyBtScr::CheckMoney)
        .method("ClickBuy", &BuyBtScr::ClickBuy);
}

}  // namespace holdout
