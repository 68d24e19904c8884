/*
 * Keeps the purchase button in step with the player's purse and turns a click into a pending
 * barricade preview. Update works out the offered level every frame and sets the price, pictures,
 * colour and clickability from it; ClickButton then buys that stored level. Start must run first,
 * as it finds the panel and the controller and saves the normal label colour before Update can
 * turn it red.
 */
#include "heroes/BuyBarricadeScr.h"

#include "core/GeneralScr.h"
#include "heroes/BarricadePanel.h"
#include "heroes/HeroScr.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace holdout {

namespace {

// Gives nullptr for an absent child as well as for one lacking the component, so callers need a
// single test.
template <class T>
T* OnChild(const engine::GameObject& o, int index) {
    const engine::Transform* child = o.transform().GetChild(index);
    return child != nullptr ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void BuyBarricadeScr::Start() {
    PlInter = BarricadePanel::OnParentOf(*this);
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
    if (const auto* label = OnChild<ui::Text>(gameObject(), 0)) StartColor = label->color;
    if (!BarricadesCosts.empty()) ShowPrice(BarricadesCosts[0]);
}

void BuyBarricadeScr::Update() {
    GeneralScr* general = _GeneralScr.get();
    if (general == nullptr) return;
    const float m = PlayerMoney(*general);
    BarricadeLevel = 1;
    // Stops at the first price out of reach, so prices must ascend. With 30, 45, 60 and 50 money,
    // level 2 is offered; with 20 the level stays 1 and its price of 30 is shown.
    for (std::size_t i = 0; i < BarricadesCosts.size() && m >= static_cast<float>(BarricadesCosts[i]); ++i) {
        BarricadeLevel = static_cast<std::int32_t>(i) + 1;
    }
    const auto level = static_cast<std::size_t>(BarricadeLevel - 1);
    const bool priced = level < BarricadesCosts.size();
    if (priced) ShowPrice(BarricadesCosts[level]);
    if (level < BarricadesImages.size()) {
        if (auto* picture = OnChild<ui::Image>(gameObject(), 1)) picture->sprite = BarricadesImages[level];
    }
    // Level 1 is offered even to a player who cannot pay for it, so the price is compared once
    // more here.
    const bool affordable = priced && m >= static_cast<float>(BarricadesCosts[level]);
    if (auto* image = gameObject().GetComponent<ui::Image>()) image->sprite = affordable ? ImageOn : ImageOff;
    if (auto* label = OnChild<ui::Text>(gameObject(), 0)) label->color = affordable ? StartColor : engine::Color{1, 0, 0, 1};
    if (auto* button = gameObject().GetComponent<ui::Button>()) button->interactable = affordable;
}

void BuyBarricadeScr::ClickButton() {
    GeneralScr* general = _GeneralScr.get();
    const auto level = static_cast<std::size_t>(BarricadeLevel - 1);
    if (general == nullptr || BarricadeLevel < 1 || level >= BarricadesCosts.size()) return;
    const std::int32_t price = BarricadesCosts[level];
    // A reference into the controller, so the subtraction at the end changes the real purse.
    float& money = PlayerMoney(*general);
    // The button is greyed out then, but a call by name must not run the purse into debt either.
    if (money < static_cast<float>(price)) return;
    engine::GameObject* heroObject = HeroObj.get();
    HeroScr* hero = heroObject != nullptr ? heroObject->GetComponent<HeroScr>() : nullptr;
    // Another preview waiting (a stock one, a free one from a box) keeps its place: nothing is
    // bought then, and nothing either when the preview cannot be made.
    if (hero == nullptr || !hero->CheckConstruct()) return;
    // The preview takes a level counted from 0, while BarricadeLevel counts from 1.
    hero->SetConstruct(BarricadeLevel - 1);
    if (hero->PendingPreview() == nullptr) return;
    // The price is kept on the hero because the refund is made by another component, the cancel
    // button.
    hero->SpendedMoney = price;
    if (BarricadePanel* p = panel()) {
        BarricadePanel::Show(p->AcceptBuildButton(), true);
        BarricadePanel::Show(p->CancelBuildButton(), true);
    }
    // The purse is charged only after the preview is known to exist, so the early returns above
    // cost the player nothing.
    money -= static_cast<float>(price);
    gameObject().SetActive(false);
}

BarricadePanel* BuyBarricadeScr::panel() const { return dynamic_cast<BarricadePanel*>(PlInter.get()); }

// Returns the purse itself, not a copy, because ClickButton writes through it. Any number other
// than 1 selects Money2.
float& BuyBarricadeScr::PlayerMoney(GeneralScr& general) const { return HeroNumber == 1 ? general.Money : general.Money2; }

void BuyBarricadeScr::ShowPrice(std::int32_t price) const {
    if (auto* label = OnChild<ui::Text>(gameObject(), 0)) label->text = std::to_string(price);
}

void BuyBarricadeScr::Register(engine::Registry& r) {
    r.Add<BuyBarricadeScr>("BuyBarricadeScr")
        .field("ImageOn", &BuyBarricadeScr::ImageOn)
        .field("ImageOff", &BuyBarricadeScr::ImageOff)
        .field("HeroObj", &BuyBarricadeScr::HeroObj)
        .field("HeroNumber", &BuyBarricadeScr::HeroNumber)
        .field("Particles", &BuyBarricadeScr::Particles)
        .field("BarricadesImages", &BuyBarricadeScr::BarricadesImages)
        .field("BarricadesCosts", &BuyBarricadeScr::BarricadesCosts)
        .field("BarricadeLevel", &BuyBarricadeScr::BarricadeLevel)
        .method("ClickButton", &BuyBarricadeScr::ClickButton);
}

}  // namespace holdout
