/*
 * Runs a card that counts down, unlocks its close button and reports one outcome. Start sets left_
 * and Update lowers it; unlocked() is derived from left_, so the countdown, the button and Close
 * all follow that one value. Close reports true and destroys the object, while OnDestroy reports
 * false, which counts only if nothing was reported before.
 */
#include "ads/SponsorCardScr.h"

#include "core/GeneralScr.h"
#include "core/MenuNavigation.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "toolkit/SharedObjects.h"

#include <cmath>
#include <string>

namespace holdout {

void SponsorCardScr::Begin(std::function<void(bool watched)> onClosed) { onClosed_ = std::move(onClosed); }

void SponsorCardScr::Start() {
    // A zero, negative or non-finite Seconds gives a card that can be closed at once.
    left_ = std::isfinite(Seconds) && Seconds > 0 ? Seconds : 0;
    if (engine::GameObject* close = CloseBt.get()) {
        if (auto* button = close->GetComponent<ui::Button>()) button->onClick.AddListener(*this, [this] { Close(); });
    }
    SetCloseUnlocked(unlocked());
    if (engine::GameObject* canvas = SharedObjects::Canvas(world())) {
        auto* navigator = dynamic_cast<engine::Component*>(canvas->GetComponent<MenuNavigation>());
        // Only a navigator that is enabled now is switched off and remembered, so OnDestroy does
        // not switch on one that was already off.
        if (navigator != nullptr && navigator->enabled() && &navigator->gameObject() != &gameObject()) {
            navigator->setEnabled(false);
            restingNavigator_ = navigator;
        }
    }
    ShowCountdown();
}

void SponsorCardScr::Update() {
    if (unlocked()) return;
    left_ -= world().clock().deltaTime();
    if (unlocked()) {
        left_ = 0;
        SetCloseUnlocked(true);
    }
    ShowCountdown();
}

void SponsorCardScr::OnDestroy() {
    // After Close this does nothing, because Report has already emptied onClosed_.
    Report(false);
    if (engine::Component* navigator = restingNavigator_.get()) navigator->setEnabled(true);
}

void SponsorCardScr::Close() {
    if (!unlocked() || destroyed()) return;
    Report(true);
    world().Destroy(&gameObject());
}

void SponsorCardScr::ShowCountdown() {
    // Rounding up keeps the number above zero until the end: 4.2 s left reads 5, and 0.1 s reads
    // 1.
    const auto seconds = static_cast<std::int32_t>(std::ceil(left_));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    engine::GameObject* label = CountdownTx.get();
    auto* text = label != nullptr ? label->GetComponent<ui::Text>() : nullptr;
    if (text == nullptr) return;
    const GeneralScr* general = GeneralScr::Of(world());
    const auto words = [&](std::int32_t index) { return general != nullptr ? general->Text(index) : std::string(); };
    if (seconds > 0) {
        const std::string before = words(CountdownLangIndex);
        text->text = before.empty() ? std::to_string(seconds) : before + " " + std::to_string(seconds);
    } else {
        text->text = words(DoneLangIndex);
    }
}

void SponsorCardScr::SetCloseUnlocked(bool unlocked) const {
    engine::GameObject* close = CloseBt.get();
    if (auto* button = close != nullptr ? close->GetComponent<ui::Button>() : nullptr) button->interactable = unlocked;
}

void SponsorCardScr::Report(bool watched) {
    if (!onClosed_) return;
    // The callback is taken out before it is called, so a second Report, even from inside it,
    // finds nothing to tell.
    auto tell = std::move(onClosed_);
    onClosed_ = nullptr;
    tell(watched);
}

void SponsorCardScr::Register(engine::Registry& r) {
    r.Add<SponsorCardScr>("SponsorCardScr")
        .field("Seconds", &SponsorCardScr::Seconds)
        .field("CountdownTx", &SponsorCardScr::CountdownTx)
        .field("CountdownLangIndex", &SponsorCardScr::CountdownLangIndex)
        .field("DoneLangIndex", &SponsorCardScr::DoneLangIndex)
        .field("CloseBt", &SponsorCardScr::CloseBt)
        .method("Close", &SponsorCardScr::Close);
}

}  // namespace holdout
