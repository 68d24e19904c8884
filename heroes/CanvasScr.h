#pragma once

#include "core/SpellBarRack.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

class GeneralScr;

/// The level canvas ("Canvas"): the per-player elements that live outside the player panels:
/// one spell bar holder per player (shown and hidden by the general controller when it builds the
/// level) and one free-barricade confirm button per player — a hero that picks up a barricade box
/// shows its player's button, and the button confirms the free preview with ConstructOk.
class CanvasScr : public engine::Component, public SpellBarRack {
public:
    /// One spell bar holder per player, in player order; each holds one bar per hero as children.
    std::vector<engine::Ref<engine::GameObject>> HeroesSpellsArr;
    /// One free-barricade confirm button per player, index = player number - 1.
    std::vector<engine::Ref<engine::GameObject>> AcceptBuildBts;
    engine::Ref<GeneralScr> _GeneralScr;
    /// The player (number - 1) and hero of the last confirm, and the kind it built.
    std::int32_t HeroIdx = 0;
    engine::Ref<engine::GameObject> HeroObj;
    std::int32_t FakeConstructIndex = 0;

    void Start() override;

    std::vector<engine::Ref<engine::GameObject>> HeroesSpellBars() const override { return HeroesSpellsArr; }

    /// Builds the free preview of player `HeroNumb` (the number in decimal) where it stands,
    /// unless something overlaps it; bound to that player's confirm button.
    void ConstructOk(const std::string& HeroNumb);
    /// Shows or hides the confirm button of player index `index`; out-of-range indices are ignored.
    void ShowAcceptBuildBt(std::int32_t index, bool shown);

    /// The canvas controller of the scene, or nullptr; kept and found again as SharedObjects does.
    static CanvasScr* Of(engine::World& world);
    static void Register(engine::Registry& r);
};

}  // namespace holdout
