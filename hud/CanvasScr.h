#pragma once

#include "core/SpellBarRack.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <vector>

namespace holdout {

class GeneralScr;

/// The level canvas ("Canvas"): the per-player elements that do not live in a panel, namely one
/// spell bar holder per player (shown and hidden by the general controller when it builds the
/// level) and one confirm button per player for a free barricade from a supply box.
class CanvasScr : public engine::Component, public SpellBarRack {
public:
    /// One spell bar holder per player, in player order; each holds one bar per hero as children.
    std::vector<engine::Ref<engine::GameObject>> HeroesSpellsArr;
    /// One free-barricade confirm button per player, index = player number - 1.
    std::vector<engine::Ref<engine::GameObject>> AcceptBuildBts;
    engine::Ref<GeneralScr> _GeneralScr;
    /// Player number - 1, the hero and the barricade kind of the confirm being handled.
    std::int32_t HeroIdx = 0;
    engine::Ref<engine::GameObject> HeroObj;
    std::int32_t FakeConstructIndex = 0;

    void Start() override;

    std::vector<engine::Ref<engine::GameObject>> HeroesSpellBars() const override { return HeroesSpellsArr; }

    static void Register(engine::Registry& r);
};

}  // namespace holdout
