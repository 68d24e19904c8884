#pragma once

#include "heroes/BarricadePanel.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace holdout {

class HeroScr;

/// A player's panel on the level canvas: binds its buttons (weapon purchase, weapon cycle,
/// cartridges, barricade purchase with its confirm and cancel) and the spell bar to the player's
/// hero, and shows the cartridge button when the current weapon's reserve runs low. Player 1
/// binds "Hero1Obj" and spends Money; players 3 and 4 bind "Hero3Obj" and "Hero4Obj"; any other
/// number binds "Hero2Obj"; every player but the first spends Money2.
/// A panel whose hero is not in the level switches itself off. The barricade buttons reach the
/// panel through BarricadePanel.
class PlayerInterfaceScr : public engine::Component, public BarricadePanel {
public:
    using IntArray = std::vector<std::int32_t>;

    std::int32_t HeroNumber = 1;
    /// Highest weapon number that can be bought and selected.
    std::int32_t MaxWeapons = 6;
    engine::Ref<engine::GameObject> BuyBarricadeObj;
    engine::Ref<engine::GameObject> BuyWeaponObj;
    engine::Ref<engine::GameObject> BuyAmmoObj;
    engine::Ref<engine::GameObject> ChangeWeaponObj;
    /// Confirm and cancel of a bought barricade.
    engine::Ref<engine::GameObject> AcceptBuildObj;
    engine::Ref<engine::GameObject> CancelBuildObj;
    /// One spell bar per hero kind: child k - 1 for hero kind k.
    engine::Ref<engine::GameObject> HeroesSpells;
    /// Price and quantity of one cartridge purchase, and price of each weapon, by weapon - 1;
    /// replaced on start by the hero's tables.
    IntArray AmmoCosts{0, 7, 11, 15, 20, 25};
    IntArray AmmoCount{0, 7, 12, 15, 20, 25};
    IntArray WeaponsCost{0, 70, 160, 350, 680, 1250};
    /// Weapons 1 to WeaponLevel are owned in this level.
    std::int32_t WeaponLevel = 1;
    engine::Ref<engine::GameObject> HeroObj;
    /// The hero's current weapon, copied every frame.
    std::int32_t CurWeaponIndex = 1;
    /// The health bar of the panel (an HpRectangleScr); the hero's HpInObjectScr is bound to it.
    engine::Ref<engine::GameObject> HpBarObj;
    /// Markers of players 3 and 4, in that order: every player after the first spends the second
    /// purse, so the panel of that purse shows the marker of each of them who is in the level.
    std::vector<engine::Ref<engine::GameObject>> PurseMarkers;

    void Start() override;
    void Update() override;

    std::int32_t PanelHeroNumber() const override { return HeroNumber; }
    engine::GameObject* PanelHero() const override { return HeroObj.get(); }
    engine::GameObject* BuyBarricadeButton() const override { return BuyBarricadeObj.get(); }
    engine::GameObject* AcceptBuildButton() const override { return AcceptBuildObj.get(); }
    engine::GameObject* CancelBuildButton() const override { return CancelBuildObj.get(); }

    /// The hero's controller, or nullptr once it is gone.
    HeroScr* hero() const;
    /// Entry `weapon - 1` of a per-weapon table, or nullopt outside it.
    static std::optional<std::int32_t> Entry(const IntArray& table, std::int32_t weapon);

    static void Register(engine::Registry& r);

private:
    void BindButtons(HeroScr& hero);
    void BindHealthBar(HeroScr& hero);
    void ShowSpellBar(const HeroScr& hero);
    void ShowPurseMarkers();
    /// Points the cartridge button at the current weapon and shows it once that weapon's
    /// reserve falls below a third of its cap.
    void WatchReserve(const HeroScr& hero);
};

}  // namespace holdout
