#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <string>

namespace holdout {

class HeroScr;
class PlayerInterfaceScr;

/// The weapon box of a player's panel: the current weapon of the panel's hero with its clip and reserve
/// ("7 / 40"; "∞" stands for what never runs out). Child 0 shows the weapon's picture, child 1 the count; the
/// count is grey while the hero reloads and red when the clip and the reserve are both empty.
class WeaponStatusScr : public engine::Component {
public:
    static constexpr int kPictureChild = 0;
    static constexpr int kCountChild = 1;

    /// What the count reads for the hero's current weapon.
    static std::string CountText(const HeroScr& hero);

    void Start() override;
    void Update() override;

    static void Register(engine::Registry& r);

private:
    engine::Ref<PlayerInterfaceScr> panel_;
    std::int32_t shownWeapon_ = 0;
    std::string shownCount_;
};

}  // namespace holdout
