/*
 * Announces each wave's start and its defeat with a banner that fades in and out. Update watches
 * the countdown of the WaveStatus on the same object for crossings of zero, Show replaces the
 * banner, and Fade runs every frame to set its opacity and remove it when its time is up.
 */
#include "hud/WaveBannerScr.h"

#include "core/GeneralScr.h"
#include "core/WaveStatus.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "toolkit/UniScrs.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace holdout {

void WaveBannerScr::Register(engine::Registry& r) {
    r.Add<WaveBannerScr>("WaveBannerScr")
        .field("BannerObj", &WaveBannerScr::BannerObj)
        .field("PositionY", &WaveBannerScr::PositionY)
        .field("ShowSeconds", &WaveBannerScr::ShowSeconds)
        .field("FadeSeconds", &WaveBannerScr::FadeSeconds);
}

void WaveBannerScr::Start() {
    status_ = gameObject().GetComponent<WaveStatus>();
    if (status_ == nullptr) {
        spdlog::error("{}: the wave banner has no wave director beside it; it shows nothing", gameObject().name());
        return;
    }
    // status_ is a plain pointer and cannot tell when its object is gone, so the same object is
    // also held as a component reference, which Update tests first.
    statusOwner_ = dynamic_cast<engine::Component*>(status_);
    // Starting from the present value keeps a clock that already stands at zero from announcing a
    // wave on the first frame.
    lastSeconds_ = status_->SecondsToWave();
}

void WaveBannerScr::Update() {
    if (status_ != nullptr && statusOwner_) {
        // Only a crossing counts: 1 to 0 announces the wave, 0 to 20 announces it cleared, and 20
        // to 19 does nothing.
        const std::int32_t seconds = status_->SecondsToWave();
        // The clock stops at a wave's start and runs again once it is beaten (unless it was the last).
        if (lastSeconds_ > 0 && seconds <= 0) {
            std::string words = Words(kWaveText);
            const std::string number = std::to_string(status_->WaveNumber());
            // For wave 3, "Wave %1" becomes "Wave 3"; a text without the marker gets the number
            // added at its end.
            if (const auto at = words.find("%1"); at != std::string::npos) words.replace(at, 2, number);
            else words += " " + number;
            Show(words);
        } else if (lastSeconds_ <= 0 && seconds > 0) {
            Show(Words(kClearedText));
        }
        lastSeconds_ = seconds;
    }
    Fade();
}

std::string WaveBannerScr::Words(std::int32_t text) {
    const GeneralScr* general = GeneralScr::Of(world());
    return general != nullptr ? general->Text(text) : std::string();
}

// The old banner goes first, so two never overlap, and it goes even when there are no new words.
void WaveBannerScr::Show(const std::string& words) {
    if (engine::GameObject* old = banner_.get()) world().Destroy(old);
    banner_ = nullptr;
    shades_.clear();
    if (words.empty() || !BannerObj) return;
    engine::GameObject* banner = UniScrs::CreateUIObject(world(), BannerObj, 0, PositionY, 0, 0, 0, 0, 0);
    if (banner == nullptr) return;
    banner_ = banner;
    shownAt_ = world().clock().time();
    if (auto* text = banner->GetComponentInChildren<ui::Text>(true)) text->text = words;
    // Each graphic's own alpha is kept because Fade overwrites the colour every frame; scaling the
    // current value instead would shrink it again and again.
    for (ui::Graphic* g : banner->GetComponentsInChildren<ui::Graphic>(true)) shades_.push_back({engine::Ref<ui::Graphic>(g), g->color.a});
    // Applied at once so the banner does not flash at full strength before its first fade step.
    Fade();
}

void WaveBannerScr::Fade() {
    engine::GameObject* banner = banner_.get();
    if (banner == nullptr) return;
    const float shown = static_cast<float>(world().clock().time() - shownAt_);
    if (shown >= ShowSeconds) {
        world().Destroy(banner);
        banner_ = nullptr;
        shades_.clear();
        return;
    }
    // A window over the level covers the banner: its time runs on behind it, unseen.
    const GeneralScr* general = GeneralScr::Of(world());
    banner->SetActive(general == nullptr || !general->WindowOverLevel());
    // The lower bound avoids a division by zero when FadeSeconds is 0.
    const float fade = std::max(FadeSeconds, 0.001f);
    // The nearer end of the showing time sets the strength. With ShowSeconds 3 and FadeSeconds 0.5
    // it is 0.5 at 0.25 s, 1 at 1.5 s and 0.5 again at 2.75 s.
    const float strength = std::clamp(std::min(shown, ShowSeconds - shown) / fade, 0.0f, 1.0f);
    for (const Shade& s : shades_) {
        if (ui::Graphic* g = s.graphic.get()) g->color.a = s.alpha * strength;
    }
}

// The search includes inactive objects, so the words are found even while a window hides the
// banner.
std::string WaveBannerScr::bannerText() const {
    const engine::GameObject* banner = banner_.get();
    const auto* text = banner != nullptr ? banner->GetComponentInChildren<ui::Text>(true) : nullptr;
    return text != nullptr ? text->text : std::string();
}

}  // namespace holdout
