#pragma once

#include "core/LanguageFollower.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <functional>

namespace holdout {

/// The window of our own that stands in for a video where no ad network exists: it counts down
/// Seconds, then unlocks its close button; closing it then counts as a video watched to the end.
/// While it is up the scene's key navigation ("Canvas"'s MenuNavigatorScr) rests, so keys and
/// pads work only the card (its own navigator, if the template has one). A card that goes away
/// before it was closed (the scene changed) counts as skipped.
class SponsorCardScr : public engine::Component, public LanguageFollower {
public:
    /// Length of the countdown, seconds.
    float Seconds = 5;
    /// Label of the countdown; it reads text CountdownLangIndex and the seconds left, then DoneLangIndex.
    engine::Ref<engine::GameObject> CountdownTx;
    std::int32_t CountdownLangIndex = 502;
    std::int32_t DoneLangIndex = 503;
    /// The close button, locked until the countdown ends.
    engine::Ref<engine::GameObject> CloseBt;

    /// Who hears the outcome, once: true when the card was closed after the countdown.
    void Begin(std::function<void(bool watched)> onClosed);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Closes the card when the countdown is over; nothing before.
    void Close();
    bool unlocked() const { return left_ <= 0; }
    /// Seconds left of the countdown.
    float secondsLeft() const { return left_; }

    /// The countdown line is written again at the next frame.
    void RefreshTexts() override { shownSeconds_ = -1; }

    static void Register(engine::Registry& r);

private:
    void ShowCountdown();
    void SetCloseUnlocked(bool unlocked) const;
    void Report(bool watched);

    std::function<void(bool watched)> onClosed_;
    engine::Ref<engine::Component> restingNavigator_;
    float left_ = 0;
    std::int32_t shownSeconds_ = -1;
};

}  // namespace holdout
