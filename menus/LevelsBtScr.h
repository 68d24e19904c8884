#pragma once

#include "core/LevelCatalog.h"
#include "menus/LevelStruct.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

class GeneralScr;

/// The level picture button "LevelsBt" of the level selection: browses the level list with the
/// arrows, shows the selected level's picture and title, sells locked levels for diamonds, and
/// tells the general controller which scene the play button starts. The selected level is the
/// controller's LevelIndex, so it stays when the player leaves the scene and comes back.
///
/// The button's first three children make the lock look and are shown only for a locked level;
/// the second one carries the price label.
class LevelsBtScr : public engine::Component, public LevelCatalog {
public:
    /// Price colours: the player can pay, or cannot.
    static constexpr engine::Color kAffordable{0.15f, 0.85f, 0.3f, 1};
    static constexpr engine::Color kTooDear{0.95f, 0.2f, 0.2f, 1};

    /// The levels in browsing order; entry i is level index i.
    std::vector<LevelStruct> LevelList;
    /// The general controller of "GeneralObj"; set on start.
    engine::Ref<GeneralScr> _GeneralScr;
    /// Burst shown over the button when a level is bought.
    engine::TemplateRef Particle;
    /// The window that asks before the diamonds are spent (it carries a LevelOfferScr).
    engine::TemplateRef ConfirmObj;

    void Start() override;

    // ----- Commands callable by name -----
    void RightArrow();
    void LeftArrow();
    /// The level button's command: for a locked level the diamonds pay for, opens the window
    /// that asks before they are spent (one at a time); its Yes buys the level.
    void AskToBuy();
    /// Buys the selected level when it is locked and the diamonds suffice.
    void Buy();
    /// Shows the selected level: picture, title, and the lock with its price when locked.
    void Refresh();

    /// Level 0 always; another level once bought.
    bool IsOpen(std::int32_t index) const;
    /// The selected level's index, or -1 without a controller or levels.
    std::int32_t SelectedLevel();
    std::optional<std::string> LevelNameAt(std::int32_t index) const override;

    static void Register(engine::Registry& r);

private:
    /// The selected entry of the list (a stale index from elsewhere is taken back to level 0);
    /// nullopt without a controller or without levels.
    std::optional<std::size_t> Selected();
    /// Moves the selection by one step, wrapping round the list.
    void Step(int delta);
    void ShowLock(bool locked);
    void ShowTitle(const LevelStruct& level);
    void SetPlayClickable(bool clickable);
    void Burst();
    void StoreProgress() const;
    void PlayClick() const;

    engine::Ref<engine::GameObject> LevelsTitle;
    engine::Ref<engine::GameObject> PlayBt;
    /// The purchase question while it is up.
    engine::Ref<engine::GameObject> offer_;
};

}  // namespace holdout
