#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

class WaveStatus;

/// The short banner over the level as a wave starts ("Wave 3") and as it is beaten ("Wave cleared"). It sits beside
/// the wave director on "GameManager" and watches its clock (so it works on both devices of a two-device game).
/// Each banner is an object of its own on the canvas, made from `BannerObj`: it fades in, stays, fades out and is
/// gone after `ShowSeconds`, so it covers the road only for a moment and is never part of the level's layout. It is
/// not drawn while a window stands over the level (pause, construction). The last wave's end shows no banner: the
/// win window says it.
class WaveBannerScr : public engine::Component {
public:
    /// The banner: an interface object whose first text below it takes the words.
    engine::TemplateRef BannerObj;
    /// Where it stands on the canvas, from the centre.
    float PositionY = 150;
    /// Seconds on screen, fades included, and of each fade.
    float ShowSeconds = 1.6f;
    float FadeSeconds = 0.25f;

    /// The texts: "Wave %1" and "Wave cleared".
    static constexpr std::int32_t kWaveText = 850;
    static constexpr std::int32_t kClearedText = 851;

    void Start() override;
    void Update() override;

    /// The banner on screen, or null.
    engine::GameObject* banner() const { return banner_.get(); }
    /// Its words, empty without a banner.
    std::string bannerText() const;

    static void Register(engine::Registry& r);

private:
    struct Shade {
        engine::Ref<ui::Graphic> graphic;
        float alpha = 1;
    };
    void Show(const std::string& words);
    void Fade();
    std::string Words(std::int32_t text);

    /// The director's clock, read while its component lives.
    WaveStatus* status_ = nullptr;
    engine::Ref<engine::Component> statusOwner_;
    std::int32_t lastSeconds_ = 0;
    engine::Ref<engine::GameObject> banner_;
    std::vector<Shade> shades_;
    double shownAt_ = 0;
};

}  // namespace holdout
