/*
 * Settles a pending barricade purchase. Accepting builds the hero's preview, while cancelling
 * drops it and pays the hero's recorded spend back. Both paths reach the hero through the panel,
 * swap the confirmation buttons for the buy button, and zero SpendedMoney so that the same spend
 * cannot be returned later.
 */
#include "heroes/AcceptCancelScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "heroes/BarricadePanel.h"
#include "heroes/HeroScr.h"
#include "heroes/PlacedBlock.h"
#include "platform/engine/World.h"

namespace holdout {

void AcceptCancelScr::Start() { Bind(); }

// Looks up only what is still unset, so each click can call it again and retry a lookup that found
// nothing before.
void AcceptCancelScr::Bind() {
    if (!PlInter) PlInter = BarricadePanel::OnParentOf(*this);
    if (_GeneralScr) return;
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
}

void AcceptCancelScr::ClickAcceptButton() {
    Bind();
    BarricadePanel* p = panel();
    HeroScr* h = hero();
    engine::GameObject* preview = h != nullptr ? h->PendingPreview() : nullptr;
    if (p == nullptr || preview == nullptr) return;
    // A taken spot returns before anything changes: the confirmation stays open and the spend
    // stays recorded, so a cancel can still refund it. A preview without a PlacedBlock skips this
    // test.
    if (const auto* block = preview->GetComponent<PlacedBlock>(); block != nullptr && !block->SpotFree()) return;
    BarricadePanel::Show(p->BuyBarricadeButton(), true);
    h->BuildConstruct();
    // Paid for good: a stray cancel afterwards gives nothing back.
    h->SpendedMoney = 0;
    if (GeneralScr* general = _GeneralScr.get()) general->PlaySound(Cue::Coin);
    if (const engine::Template* burst = Particles.get()) {
        world().Instantiate(*burst, transform().position(), {}, transform().parent());
    }
    CloseConfirmation(*p);
}

void AcceptCancelScr::ClickCancelButton() {
    // The shop toggle may cancel in the very frame the purchase showed this button, before its start.
    Bind();
    BarricadePanel* p = panel();
    if (p == nullptr) return;
    BarricadePanel::Show(p->BuyBarricadeButton(), true);
    if (HeroScr* h = hero()) {
        h->CancelConstruct();
        if (GeneralScr* general = _GeneralScr.get()) {
            // A reference, so the refund lands in the purse itself: with Money at 50 and a spend
            // of 30, hero 1 ends at 80. Any number other than 1 uses Money2.
            float& money = p->PanelHeroNumber() == 1 ? general->Money : general->Money2;
            money += static_cast<float>(h->SpendedMoney);
        }
        // Refunded once: a second cancel gives nothing more.
        h->SpendedMoney = 0;
    }
    CloseConfirmation(*p);
}

// Null when PlInter is empty or holds another type, so callers test the result.
BarricadePanel* AcceptCancelScr::panel() const { return dynamic_cast<BarricadePanel*>(PlInter.get()); }

HeroScr* AcceptCancelScr::hero() const {
    const BarricadePanel* p = panel();
    engine::GameObject* o = p != nullptr ? p->PanelHero() : nullptr;
    return o != nullptr ? o->GetComponent<HeroScr>() : nullptr;
}

void AcceptCancelScr::CloseConfirmation(BarricadePanel& p) {
    BarricadePanel::Show(p.AcceptBuildButton(), false);
    BarricadePanel::Show(p.CancelBuildButton(), false);
}

void AcceptCancelScr::Register(engine::Registry& r) {
    r.Add<AcceptCancelScr>("AcceptCancelScr")
        .field("Particles", &AcceptCancelScr::Particles)
        .method("ClickAcceptButton", &AcceptCancelScr::ClickAcceptButton)
        .method("ClickCancelButton", &AcceptCancelScr::ClickCancelButton);
}

}  // namespace holdout
