// A zombie copy of the client strikes the client's own hero with its attack animation, in the
// first level with the shipped templates.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "platform/engine/World.h"
#include "toolkit/UniScrs.h"
#include "twodevice/HeroBScr.h"
#include "twodevice/ZombieBScr.h"

#include <gtest/gtest.h>

namespace zombiecopystrike {
namespace {

// One strike: the horizontal gap between hero and zombie copy, whether the armour upgrades are on,
// whether another hero's copy stands nearer, and the health the own hero must lose.
struct Case {
    const char* what;
    float distance;
    bool upgrades;
    bool heroCopyInFront;
    float hurt;
};

TEST(ZombieCopyStrike, TheCopyHurtsOnlyTheOwnHeroWithinReach) {
    // AttackDistance is set to 30 below, yet a gap of 40 still hits and 50 misses, so the real
    // limit lies between those two. With both upgrades, a blow of 10 takes only 7.
    const Case cases[] = {
        {"within reach", 40, false, false, 10},
        {"beyond reach", 50, false, false, 0},
        {"with both armour upgrades", 40, true, false, 7},
        {"the other hero's copy is nearer", 40, false, true, 0},
    };
    for (const Case& c : cases) {
        gametest::GameFixture game("Game_level");
        engine::World& w = game.world();
        game.Frames(2);
        auto* general = w.Find("GeneralObj")->GetComponent<holdout::GeneralScr>();
        // Both entries are written in every case, so the rows without upgrades start from an
        // explicit 0 and not from whatever the level holds.
        general->SpellsArray[8] = general->SpellsArray[13] = c.upgrades ? 1 : 0;
        // Only the player's hero stands in the field.
        for (engine::GameObject* h : w.FindGameObjectsWithTag("Heroes")) {
            if (h->name() != "Hero1Obj") w.Destroy(h);
        }
        // Lets the removals take effect before the hero is looked up and the copies are placed.
        game.Frames(1);
        engine::GameObject* heroObj = w.Find("Hero1Obj");
        ASSERT_NE(heroObj, nullptr);
        auto* hero = heroObj->GetComponent<holdout::HeroScr>();
        const engine::Vector3 at = heroObj->transform().position() + engine::Vector3{c.distance, 0, 0};
        if (c.heroCopyInFront) {
            // One unit from the zombie copy and 39 from the own hero. The own hero is still within
            // reach at 40, as the first row shows, so a loss of 0 here comes from the nearer
            // target being chosen.
            engine::GameObject& other = w.Instantiate(*w.templates().Get("HeroB"), at + engine::Vector3{-1, 0, 0}, {});
            other.GetComponent<holdout::HeroBScr>()->target = other.transform().position();
        }
        engine::GameObject& o = w.Instantiate(*w.templates().Get("Zombie1B"), at, {});
        auto* copy = o.GetComponent<holdout::ZombieBScr>();
        // Its target is the spot where it already stands, so the gap under test is not changed by
        // the copy walking.
        copy->target = at;
        copy->AttackDistance = 30;
        copy->Dmg = 10;
        game.Frames(1);
        // Read after the copy's first frame and before the attack animation is set, so the
        // difference at the end covers the strike alone.
        const float before = hero->Hp;
        // Keep the hero in place while the copy strikes.
        heroObj->transform().setPosition(at - engine::Vector3{c.distance, 0, 0});
        holdout::UniScrs::SetAnim(&o, copy->AttackAnim, false, 1);
        // The return to the idle animation marks the end of the attack. The limit of 120 frames
        // turns an attack that never ends into a failed check instead of an endless loop.
        for (int i = 0; i < 120 && !holdout::UniScrs::isAnimName(&o, copy->IdleAnim); ++i) {
            // The position is set again before each frame, so nothing that moves the hero can
            // alter the distance when the blow lands.
            heroObj->transform().setPosition(at - engine::Vector3{c.distance, 0, 0});
            game.Frames(1);
        }
        EXPECT_TRUE(holdout::UniScrs::isAnimName(&o, copy->IdleAnim)) << c.what << ": the attack never ended";
        EXPECT_EQ(before - hero->Hp, c.hurt) << c.what;
    }
}

}  // namespace
}  // namespace zombiecopystrike
