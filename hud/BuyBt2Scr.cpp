/*
 * Sells a stock item for the controller's Money, one piece per click. BuyArray2 on the controller
 * holds the stock, so the button keeps no count of its own and reads it again through Stock each
 * time. The price colour, clickability and full marker are refreshed by CheckMoney once a second
 * and after a purchase, while the stock label is rewritten on every update.
 */
#include "hud/BuyBt2Scr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "hud/HudWidgets.h"
#include "platform/engine/World.h"

#include <string>

namespace holdout {

void BuyBt2Scr::Start() {
    engine::GameObject* self = &gameObject();
    if (ItemImage) HudWidgets::SetPicture(HudWidgets::Child(self, kPictureChild), ItemImage);
    HudWidgets::SetLabel(HudWidgets::Child(self, kPriceLabelChild), HudWidgets::Price(Cost) + " $");
    // Set before CheckMoney, which reads money and stock through this reference.
    General = GeneralScr::ObjectOf(world());
    CheckMoney();
    InvokeRepeating("CheckMoney", 1, 1);
}

void BuyBt2Scr::Update() { HudWidgets::SetLabel(HudWidgets::Child(&gameObject(), kStockLabelChild), std::to_string(Stock())); }

void BuyBt2Scr::CheckMoney() {
    engine::GameObject* self = &gameObject();
    const bool possible = CanBuy();
    HudWidgets::SetClickable(self, possible);
    HudWidgets::SetLabelColor(HudWidgets::Child(self, kPriceLabelChild), possible ? StartColor : HudWidgets::kUnaffordable);
    // With the default MaxCount of 10, buying at a stock of 9 brings the marker up and makes the
    // next click do nothing.
    HudWidgets::Show(HudWidgets::Child(self, kFullMarkChild), Stock() >= MaxCount);
}

void BuyBt2Scr::ClickBuy() {
    // A click that slips through in the frame the button is switched off must not take money.
    if (!CanBuy()) return;
    GeneralScr* g = general();
    HudWidgets::Burst(gameObject(), Particles);
    g->Money -= Cost;
    g->BuyArray2[static_cast<std::size_t>(BuyIndex)] += 1;
    CheckMoney();
    HudWidgets::Cue(g, Cue::Coin);
}

std::int32_t BuyBt2Scr::Stock() const {
    const GeneralScr* g = general();
    if (g == nullptr || BuyIndex < 0 || static_cast<std::size_t>(BuyIndex) >= g->BuyArray2.size()) return 0;
    return g->BuyArray2[static_cast<std::size_t>(BuyIndex)];
}

bool BuyBt2Scr::CanBuy() const {
    const GeneralScr* g = general();
    // Stock answers 0 for an index outside the table, which would pass as room for more, so the
    // range is tested again here.
    if (g == nullptr || BuyIndex < 0 || static_cast<std::size_t>(BuyIndex) >= g->BuyArray2.size()) return false;
    return g->Money >= Cost && Stock() < MaxCount;
}

GeneralScr* BuyBt2Scr::general() const {
    engine::GameObject* o = General.get();
    return o != nullptr ? o->GetComponent<GeneralScr>() : nullptr;
}

void BuyBt2Scr::Register(engine::Registry& r) {
    r.Add<BuyBt2Scr>("BuyBt2Scr")
        .field("ItemImage", &BuyBt2Scr::ItemImage)
        .field("Cost", &BuyBt2Scr::Cost)
        .field("BuyIndex", &BuyBt2Scr::BuyIndex)
        .field("StartColor", &BuyBt2Scr::StartColor)
        .field("MaxCount", &BuyBt2Scr::MaxCount)
        .field("Particles", &BuyBt2Scr::Particles)
        .field("General", &BuyBt2Scr::General)
        .method("CheckMoney", &BuyBt2Scr::CheckMoney)
        .method("ClickBuy", &BuyBt2Scr::ClickBuy);
}

}  // namespace holdout
