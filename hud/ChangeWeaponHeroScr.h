#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>

namespace holdout {

class GeneralScr;
class HeroScr;
class PlayerInterfaceScr;

/// The weapon cycle button of a player's panel: each click selects the next owned weapon
/// (1, 2, …, the panel's WeaponLevel, 1, …) unless the hero is dead or reloading. It counts on
/// its own: weapon changes made elsewhere do not move WeaponVal.
class ChangeWeaponHeroScr : public engine::Component {
public:
    engine::Ref<PlayerInterfaceScr> PlInter;
    /// Assigned by the panel on start.
    engine::Ref<HeroScr> _HeroScr;
    engine::Ref<GeneralScr> _GeneralScr;
    /// The weapon selected with this button.
    std::int32_t WeaponVal = 1;

    void Start() override;
    void ClickButton();

    static void Register(engine::Registry& r);
};

}  // namespace holdout
