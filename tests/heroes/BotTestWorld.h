#pragma once

// The heroes' small test level with a player's hero, a computer-controlled hero beside it and
// zombies that are only positions: the bot reads nothing else of them.

#include "heroes/BotControlScr.h"
#include "tests/heroes/HeroTestWorld.h"

#include <string>

namespace holdout::bottest {

struct BotTestWorld : herotest::HeroTestWorld {
    /// Player 1's hero "Hero1Obj" at (0, -200).
    BotTestWorld() : leader(AddHero(1)) {}

    /// A bot hero at `at`: the companion, or with `spell` the spell's bot summoned by `parent`.
    BotControlScr& AddBot(engine::Vector3 at, bool spell = false, engine::GameObject* parent = nullptr) {
        HeroScr& hero = AddHero(2, {{"IsBot", true}}, at);
        hero.gameObject().setName(spell ? "SpellBot(Clone)" : "HeroBot(Clone)");
        auto& control = hero.gameObject().AddComponent<BotControlScr>();
        control.IsItSpell = spell;
        control.SpellParent = parent;
        return control;
    }

    /// Something tagged "Zombies" at `at`, listed in FindedZombies as the general controller does.
    engine::GameObject& PlaceZombie(engine::Vector3 at) {
        engine::GameObject& o = world->CreateObject("Zombie");
        o.setTag("Zombies");
        o.transform().setPosition(at);
        general->FindedZombies.emplace_back(&o);
        return o;
    }

    static HeroScr& HeroOf(BotControlScr& bot) { return *bot.gameObject().GetComponent<HeroScr>(); }
    static engine::Vector3 At(const engine::Component& c) { return c.transform().position(); }

    HeroScr& leader;
};

}  // namespace holdout::bottest
