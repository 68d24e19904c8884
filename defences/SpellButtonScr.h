#pragma once

#include "core/KeyHintTag.h"
#include "core/Upgrade.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

class GeneralScr;
class HeroScr;

/// A spell button of a player's spell bar. It casts its spell kind for the hero of its player and
/// then stays greyed out for its cool-down, counted down in whole seconds (the count goes on while
/// the game is paused).
///
/// Spell kinds: 1 electric tower, 2 dynamite, 3 mine, 4 heal, 5 ammunition, 6 companion bot,
/// 7 blast, 8 shield. How strong a spell is depends on the caster's upgrades (the general
/// controller's HeroUpgrades): the tower and the dynamite read row 0 for a hero of kind 1 only,
/// the mine and the heal row 1 for a hero of kind 2 only; ammunition and bot read row 2, blast
/// and shield row 3, whoever casts.
///
/// Templates: the general controller's DopObjects - 0 tower, 1 cast effect, 2 dynamite, 3 mine,
/// 4 heal effect, 5 ammunition effect, 6 blast - and the caster's own DopObjects - 0 the bot's cast
/// effect, 1 the bot.
///
/// Layout: the button sits in a group (one per hero kind) inside the player's container
/// "HeroesSpells" + player number; it takes its player from that name. Child 0 is the icon (an
/// image), child 1 the cool-down label (a text); the key hint tag comes after them. Besides a click, the
/// virtual button "Spell" + k + player number casts the k-th button of the group (k = position in the group + 1).
class SpellButtonScr : public engine::Component {
public:
    static constexpr const char* kContainerPrefix = "HeroesSpells";

    // ----- Data, in declaration order -----

    /// Spell kind 1 to 8.
    std::int32_t TypeOfSpell = 1;
    /// Cool-down in seconds; some upgrades overwrite it for the rest of the level.
    std::int32_t TimeReload = 30;
    /// Seconds of cool-down left; 0 = ready.
    std::int32_t Timer = 0;
    engine::Ref<GeneralScr> _GeneralScr;
    /// The hero this button casts for (set half a second after the start).
    engine::Ref<engine::GameObject> HeroObj;
    /// Not read.
    std::int32_t counter = 1;
    /// The main object made by the last cast.
    engine::Ref<engine::GameObject> obj;

    // ----- Hooks -----
    void Start() override;
    void Update() override;

    // ----- Operations, also by name -----

    /// Finds the player from the container's name and that player's hero; switches the button
    /// off when the player does not play.
    void OnCreateFunc();
    /// One second of cool-down; repeats itself every second.
    void OneSecond();
    /// Casts the spell (the button's click).
    void PushSpell();

    /// Player number read from the container, 0 before OnCreateFunc or when unreadable.
    std::int32_t player() const { return player_; }
    /// The virtual button that casts this button's spell: "Spell" + position + player.
    std::string InputButtonName() const;

    static void Register(engine::Registry& r);

private:
    bool Bought(UpgradeCell cell) const;
    /// Remembers `made` as the cast's main object (obj) and passes it on.
    engine::GameObject* Keep(engine::GameObject* made);
    engine::GameObject* Make(const engine::TemplateRef* t, const engine::Vector3& at) const;
    const engine::TemplateRef* GeneralTemplate(std::size_t index) const;
    /// The heroes a group spell reaches: every living hero tagged "Heroes" when `all`, else the caster.
    std::vector<HeroScr*> Targets(HeroScr& caster, bool all) const;
    void CastTower(HeroScr& hero, const engine::Vector3& at);
    void CastDynamite(HeroScr& hero, const engine::Vector3& at, bool flipped);
    void CastMine(HeroScr& hero, const engine::Vector3& at);
    void CastHeal(HeroScr& hero);
    void CastAmmo(HeroScr& hero);
    void CastBot(HeroScr& hero, const engine::Vector3& at);
    void CastBlast(const engine::Vector3& at);
    void CastShield(HeroScr& hero, const engine::Vector3& at);
    void ShowTimer() const;
    void ReadKeys();

    std::int32_t player_ = 0;
    /// Names the key or pad button that casts the spell.
    KeyHintTag hint_;
};

}  // namespace holdout
