/*
 * Runs one entry of the construction shop: it shows the picture and stock of a barricade kind and
 * turns a click into a preview on player 1's hero. Start looks up the controller, hero and canvas
 * objects and sets CheckMoney repeating; ClickBuy works through those references and ends by
 * destroying the entry. The stock is only read here, from the controller's BuyArray2 at BuyIndex.
 */
#include "hud/ConstrBtScr.h"

#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "hud/HudWidgets.h"
#include "platform/engine/World.h"
#include "toolkit/SharedObjects.h"
#include "toolkit/UniScrs.h"

#include <string>

namespace holdout {

namespace {

/// The object `levels` above `o`, or nullptr.
engine::GameObject* Above(engine::GameObject& o, int levels) {
    // A hierarchy with fewer levels than asked for ends the walk at a null parent, which gives
    // nullptr.
    engine::Transform* t = &o.transform();
    for (int i = 0; i < levels && t != nullptr; ++i) t = t->parent();
    return t != nullptr ? &t->gameObject() : nullptr;
}

}  // namespace

void ConstrBtScr::Start() {
    General = GeneralScr::ObjectOf(world());
    Hero = GeneralScr::HeroOf(world(), 1);
    Canvas = SharedObjects::Canvas(world());
    if (ItemImage) HudWidgets::SetPicture(HudWidgets::Child(&gameObject(), kPictureChild), ItemImage);
    CheckMoney();
    // The first repeat comes after one second and the next ones a second apart, so the label
    // follows stock that changes while the window is open. The string has to match the method name
    // given in Register.
    InvokeRepeating("CheckMoney", 1, 1);
}

void ConstrBtScr::CheckMoney() {
    // The controller object may not have been found in Start, so each call tries again while the
    // reference is empty.
    if (!General) General = GeneralScr::ObjectOf(world());
    const engine::GameObject* g = General.get();
    const GeneralScr* general = g != nullptr ? g->GetComponent<GeneralScr>() : nullptr;
    // An index outside BuyArray2 leaves the label as it was; the test for negatives comes before
    // the cast to an unsigned type.
    if (general == nullptr || BuyIndex < 0 || static_cast<std::size_t>(BuyIndex) >= general->BuyArray2.size()) return;
    HudWidgets::SetLabel(HudWidgets::Child(&gameObject(), kStockLabelChild),
                         std::to_string(general->BuyArray2[static_cast<std::size_t>(BuyIndex)]));
}

void ConstrBtScr::ClickBuy() {
    engine::GameObject* heroObject = Hero.get();
    HeroScr* hero = heroObject != nullptr ? heroObject->GetComponent<HeroScr>() : nullptr;
    // A preview already pending (from the player's panel) is that panel's to confirm.
    if (hero == nullptr || !hero->CheckConstruct()) return;
    // The outcome is read from PendingPreview afterwards, so the buttons are swapped only when
    // there is a preview to confirm or cancel.
    hero->SetConstruct(BuyIndex);
    if (hero->PendingPreview() == nullptr) return;  // no such kind: the window stays as it is
    if (engine::GameObject* canvas = Canvas.get()) {
        HudWidgets::Show(UniScrs::FindObject(*canvas, "ConstructOkBt"), true);
        HudWidgets::Show(UniScrs::FindObject(*canvas, "ConstructCancelBt"), true);
        HudWidgets::Show(UniScrs::FindObject(*canvas, "ConstructBt"), false);
    }
    // The window is three levels above the entry. It is reached from this entry's own transform,
    // so it is hidden before the entry is destroyed.
    HudWidgets::Show(Above(gameObject(), 3), false);
    world().Destroy(&gameObject());
}

void ConstrBtScr::Register(engine::Registry& r) {
    r.Add<ConstrBtScr>("ConstrBtScr")
        .field("ItemImage", &ConstrBtScr::ItemImage)
        .field("BuyIndex", &ConstrBtScr::BuyIndex)
        .field("StartColor", &ConstrBtScr::StartColor)
        .field("MaxCount", &ConstrBtScr::MaxCount)
        .field("Particles", &ConstrBtScr::Particles)
        .field("Canvas", &ConstrBtScr::Canvas)
        .field("General", &ConstrBtScr::General)
        .field("Hero", &ConstrBtScr::Hero)
        .field("ConstructBt", &ConstrBtScr::ConstructBt)
        .field("ConstructOkBt", &ConstrBtScr::ConstructOkBt)
        .field("ConstructCancelBt", &ConstrBtScr::ConstructCancelBt)
        .method("CheckMoney", &ConstrBtScr::CheckMoney)
        .method("ClickBuy", &ConstrBtScr::ClickBuy);
}

}  // namespace holdout
