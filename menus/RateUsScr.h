#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

class GeneralScr;

/// The rate-us window: the player picks one to five stars and confirms; five stars open the
/// game's page, fewer just close the window. For its first half second on screen it takes no
/// click, so a press meant for what was there before never rates the game.
class RateUsScr : public engine::Component {
public:
    /// The star images in order (only the first five are used).
    std::vector<engine::Ref<engine::GameObject>> Stars;
    /// Stars chosen.
    std::int32_t Number = 0;
    /// The page opened for a five-star rating.
    std::string UrlToOpen;
    /// [0] the empty star, [1] the full star.
    std::vector<engine::AssetRef<ui::Sprite>> StarImgs;
    engine::Ref<GeneralScr> _GeneralScr;

    static constexpr std::int32_t kStars = 5;
    /// Seconds of game time after the window shows in which clicks are ignored.
    static constexpr double kDeafFor = 0.5;

    void OnEnable() override;
    void Start() override;

    // ----- Commands callable by name -----
    /// "1" to "5": the first that many stars fill, the others empty. Anything else changes nothing.
    void ClickStar(const std::string& num);
    /// Click cue; with five stars the page opens; the window closes.
    void ClickOk();

    static void Register(engine::Registry& r);

private:
    void PlayClick() const;
    bool Deaf() const;

    double shownAt_ = 0;
};

}  // namespace holdout
