/*
 * Tests a zombie's life: choosing a hero, attacking by hand or by projectile, taking hits, keeping
 * apart from others and dying. A zombie made by AddZombie has already started, so it has a target
 * and may even be attacking when the test gets it. Hold then fixes its reach and place where exact
 * distances matter. AttackEvent delivers the damage moment without playing the animation, while
 * other tests let the frames bring it. Results show in the hero's state, the skeleton, the
 * recorded sounds and the kill count.
 */
#include "platform/skeleton/SkeletonComponent.h"
#include "tests/zombies/ZombieTestWorld.h"
#include "zombies/EnemyBulletScr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace holdout::zombiestest {
namespace {

skeleton::SkeletonInstance& Body(const ZombieScr& z) { return *z.skeletonComponent()->instance(); }

/// The attack animation's damage moment, as the skeleton delivers it.
void AttackEvent(ZombieScr& z) {
    const skeleton::SkeletonInstance& body = Body(z);
    // The event carries the zombie's own eventData and the name "Attack", on a track entry made
    // just for this call, so damage can be tested whatever animation is playing.
    const skeleton::TrackEntry entry(*body.data().FindAnimation("Attack"), 0, false);
    skeleton::Event e;
    e.data = z.eventData;
    e.name = "Attack";
    z.HandleAnimationStateEvent(entry, e);
}

/// Fixes the random parts of a started zombie: reach 50 (squared 2500), and keeps it at `at`.
void Hold(ZombieScr& z, engine::Vector3 at = {}) {
    // The reach and its square are separate fields and must be set together. This has to follow
    // the start, which is where the zombie gets its random values.
    z.AttackDistance = 50;
    z.SqrAttackDistance = 2500;
    z.WalkSpeed = 0;
    // Zombie and mover each have their own speed; both must be 0 for it to stay put.
    z.gameObject().GetComponent<MovingAvoidObject>()->moveSpeed = 0;
    z.transform().setPosition(at);
}

TEST(ZombieScr, HealthGrowsByHalfForEveryFurtherPlayer) {
    // Each player after the first adds half of the template's 6: 6 + 3 = 9 for two and 6 + 6 = 12
    // for three.
    for (const auto& [players, hp] : {std::pair{1, 6.0f}, {2, 9.0f}, {3, 12.0f}}) {
        ZombieTestWorld w;
        w.general->PlayersCount = players;
        w.AddHero(1, {500, 0, 0});
        const ZombieScr& z = w.AddZombie({}, R"("MaxHp": 6)");
        EXPECT_FLOAT_EQ(z.MaxHp, hp);
        EXPECT_FLOAT_EQ(z.Hp, hp);
    }
}

TEST(ZombieScr, ChasesTheNearestLivingHeroAndTheEarlierOneOnATie) {
    ZombieTestWorld w;
    TestHero& left = w.AddHero(1, {-200, 0, 0});
    TestHero& right = w.AddHero(2, {200, 0, 0});
    ZombieScr& z = w.AddZombie({});
    // Both heroes stand 200 away, and the one added first wins.
    EXPECT_EQ(z.target.get(), &left.gameObject());
    Hold(z);
    // One unit farther is enough to lose to the hero at 200, so the target is chosen anew as the
    // frame runs and not kept from the start.
    left.transform().setPosition({-201, 0, 0});
    w.Frames(1);
    EXPECT_EQ(z.target.get(), &right.gameObject());
    right.isDie = true;
    w.Frames(1);
    EXPECT_EQ(z.target.get(), &left.gameObject());
    left.isDie = true;
    w.Frames(1);
    // With both dead the target is cleared and does not stay on the last one.
    EXPECT_FALSE(z.target);
}

TEST(ZombieScr, AHeroWhoseOwnControllerIsDeadButWhoseCopyLivesIsStillATarget) {
    ZombieTestWorld w;
    TestHero& hero = w.AddHero(1, {200, 0, 0});
    hero.isDie = true;
    // The copy is a second component on the same object. The object counts as alive until both say
    // dead.
    auto& copy = hero.gameObject().AddComponent<TestHeroCopy>();
    ZombieScr& z = w.AddZombie({});
    EXPECT_EQ(z.target.get(), &hero.gameObject());
    copy.isDie = true;
    w.Frames(1);
    EXPECT_FALSE(z.target);
}

TEST(ZombieScr, WithoutALivingHeroItStandsIdle) {
    ZombieTestWorld w;
    w.AddHero(1, {200, 0, 0}).isDie = true;
    ZombieScr& z = w.AddZombie({});
    // Its mover may have taken one step towards the hero it found on start.
    const engine::Vector3 at = z.transform().position();
    // The position was read after the start, so these frames must not add a single step.
    w.Frames(10);
    EXPECT_FALSE(z.target);
    EXPECT_EQ(Body(z).CurrentName(0), "Idle");
    EXPECT_EQ(z.transform().position(), at);
}

TEST(ZombieScr, AMeleeHitIsSoftenedByTheHerosArmour) {
    struct Case {
        bool first, second;
        float taken;
    };
    // The first upgrade leaves 0.8 of the damage and the second 0.7. Together they multiply: 10 *
    // 0.8 * 0.7 = 5.6.
    for (const Case c : {Case{false, false, 10}, Case{true, false, 8}, Case{false, true, 7}, Case{true, true, 5.6f}}) {
        SCOPED_TRACE(c.taken);
        ZombieTestWorld w;
        w.general->HeroUpgrades[2][0] = c.first ? 1 : 0;
        w.general->HeroUpgrades[2][1] = c.second ? 1 : 0;
        TestHero& hero = w.AddHero(1, {30, 0, 0}, 3);
        ZombieScr& z = w.AddZombie({}, R"("Dmg": 10, "DmgPower": 200)");
        // Taken before the event, as the push is measured from where the zombie stands at the
        // moment of the hit.
        const engine::Vector3 at = z.transform().position();
        AttackEvent(z);
        EXPECT_NEAR(hero.Hp, 100 - c.taken, 1e-4);
        EXPECT_TRUE(hero.isMig);
        // The push points from the zombie to the hero, and its length is DmgPower, whatever the
        // distance and the armour.
        const engine::Vector3 push = (hero.transform().position() - at).normalized() * 200.0f;
        EXPECT_NEAR(hero.DmgPowerGet.x, push.x, 1e-3);
        EXPECT_NEAR(hero.DmgPowerGet.y, push.y, 1e-3);
    }
}

TEST(ZombieScr, MeleeHitsBurnWithAcidAndFireEndsAFreeze) {
    ZombieTestWorld w;
    TestHero& hero = w.AddHero(1, {30, 0, 0}, 2);
    // A freeze already under way, so that the 0 below can only come from the fire.
    hero.IceTime = 100;
    ZombieScr& z = w.AddZombie({}, R"("isAcid": true, "isFire": true)");
    AttackEvent(z);
    EXPECT_EQ(hero.AcidTime, 400);
    EXPECT_EQ(hero.IceTime, 0);
}

TEST(ZombieScr, TheShieldStopsTheHitButNotTheAttackEffect) {
    ZombieTestWorld w;
    w.PutTemplate("Spit", R"({"name": "Spit", "scale": [2, 2]})");
    TestHero& hero = w.AddHero(1, {30, 0, 0});
    // The shield holds back damage, push and tint together.
    hero.IsShieldOn = true;
    ZombieScr& z = w.AddZombie({}, R"("Dmg": 10, "ShootAnimObj": "Spit", "ShootAnimScale": 1.5)");
    AttackEvent(z);
    EXPECT_FLOAT_EQ(hero.Hp, 100);
    EXPECT_EQ(hero.DmgPowerGet, engine::Vector3{});
    EXPECT_FALSE(hero.isMig);
    engine::GameObject* effect = z.ShootAnimObjCreated.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().parent(), &z.transform());
    // The attack plays one of two sounds, so only their sum is certain.
    EXPECT_EQ(w.Heard(22) + w.Heard(23), 1u);
}

TEST(ZombieScr, TheAttackEventReachesHeroesWithinTwoAndAHalfTimesTheSquaredReach) {
    // The reach of 50 gives 2500, and 2.5 times that is 6250. A hero at 75 (5625) is inside and
    // one at 80 (6400) outside.
    for (const auto& [distance, hit] : {std::pair{75.0f, true}, {80.0f, false}}) {
        ZombieTestWorld w;
        // Far off at first, so the zombie does not begin an attack of its own when it starts.
        TestHero& hero = w.AddHero(1, {1000, 0, 0});
        ZombieScr& z = w.AddZombie({});
        Hold(z);
        hero.transform().setPosition({distance, 0, 0});  // 1.5 and 1.6 times the reach
        AttackEvent(z);
        EXPECT_EQ(hero.Hp < 100, hit) << distance;
    }
}

TEST(ZombieScr, AnItemNearerThanEveryHeroIsHitWithoutAReachTest) {
    ZombieTestWorld w;
    w.AddHero(1, {900, 0, 0});
    // At 500 it is nearer than the hero at 900 and takes the hit; the item at 1001 is farther than
    // both and is left alone.
    TestItem& item = w.AddItem({-500, 0, 0});
    TestItem& far = w.AddItem({0, 1001, 0});
    ZombieScr& z = w.AddZombie({}, R"("Dmg": 4)");
    w.Frames(1);
    AttackEvent(z);
    EXPECT_FLOAT_EQ(item.Hp, 96);
    EXPECT_TRUE(item.flashing());
    EXPECT_FLOAT_EQ(far.Hp, 100);
}

TEST(ZombieScr, ARangedZombieFiresItsProjectileTheWayItFaces) {
    // One hero on each side, since facing changes the flip, the muzzle's place and the flight
    // direction together.
    for (const float heroX : {300.0f, -300.0f}) {
        ZombieTestWorld w;
        w.PutTemplate("Spit", R"({"name": "Spit", "components": [{"type": "EnemyBulletScr"}]})");
        w.AddHero(1, {heroX, 0, 0});
        ZombieScr& z = w.AddZombie({}, R"("Dmg": 7, "ShootBulletObj": "Spit", "AttackDistance": 400)");
        w.Frames(1);  // in reach: faces the hero
        AttackEvent(z);
        engine::GameObject* shot = z.bul.get();
        ASSERT_NE(shot, nullptr);
        const bool right = heroX > 0;
        // The figure faces left by default, so it is flipped when it faces right.
        EXPECT_EQ(Body(z).flipX(), right);
        const engine::Vector3 at = z.transform().position();
        // The muzzle child sits at (-20, 30): mirrored to the front when facing right.
        EXPECT_NEAR(shot->transform().position().x, at.x + (right ? 20 : -20), 1e-3);
        EXPECT_NEAR(shot->transform().position().y, at.y + 30, 1e-3);
        EXPECT_NEAR(shot->transform().eulerZ(), right ? 0 : 180, 1e-3);
        // The template gives the projectile no damage, so the 7 must have been passed on by the
        // zombie.
        EXPECT_FLOAT_EQ(shot->GetComponent<EnemyBulletScr>()->Dmg, 7);
        EXPECT_EQ(w.Heard(5), 1u);
    }
}

TEST(ZombieScr, KindEightDiesAfterItsFirstAttackEventAndPaysBothPlayers) {
    ZombieTestWorld w;
    w.AddHero(1, {20, 0, 0});
    ZombieScr& z = w.AddZombie({}, R"("TypeZombie": 8, "Cost": 3, "MaxHp": 50)");
    // Kept because the zombie destroys itself during the test and `z` cannot be used after that.
    const engine::Ref<engine::GameObject> o = &z.gameObject();
    // The hero is in reach from the start, so the attack begins at once and the frames below count
    // from there.
    ASSERT_EQ(Body(z).CurrentName(0), "Attack");
    w.Frames(14);  // the event comes 0.25 s into the attack
    ASSERT_TRUE(o);
    // 0.25 s are 15 frames: alive after 14, gone after 16.
    w.Frames(2);
    EXPECT_FALSE(o);
    // Each player gets the full Cost; it is not shared out.
    EXPECT_FLOAT_EQ(w.general->Money, 3);
    EXPECT_FLOAT_EQ(w.general->Money2, 3);
    EXPECT_EQ(w.waves->KilledZombies, 1);
}

TEST(ZombieScr, KillsDuringWinDefeatOrPauseAreNotCounted) {
    struct Case {
        bool win, defeat, paused;
        int counted;
    };
    // Any one of the three states is enough to keep a kill out of the count.
    for (const Case c : {Case{false, false, false, 1}, Case{true, false, false, 0}, Case{false, true, false, 0},
                         Case{false, false, true, 0}}) {
        ZombieTestWorld w;
        w.AddHero(1, {500, 0, 0});
        ZombieScr& z = w.AddZombie({});
        const engine::Ref<engine::GameObject> o = &z.gameObject();
        w.waves->isWin = c.win;
        w.waves->isDef = c.defeat;
        w.general->isPaused = c.paused;
        // Health of 0 is dead; the zombie notices it on its next frame, not at the assignment.
        z.Hp = 0;
        w.Frames(1);
        EXPECT_FALSE(o);  // it dies while paused too
        EXPECT_EQ(w.waves->KilledZombies, c.counted);
        // A counted kill plays exactly one of four sounds and an uncounted one none, so the sum
        // equals the count.
        EXPECT_EQ(w.Heard(10) + w.Heard(11) + w.Heard(12) + w.Heard(13), static_cast<std::size_t>(c.counted));
    }
}

TEST(ZombieScr, BloodStuckOnAZombieOutlivesIt) {
    ZombieTestWorld w;
    w.AddHero(1, {500, 0, 0});
    ZombieScr& z = w.AddZombie({100, 50, 0});
    Hold(z, {100, 50, 0});
    std::vector<engine::GameObject*> splashes;
    // Three children, because a loop that skipped the next child after detaching one would pass
    // with a single splash.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& s = w.world->CreateObject("Splash", &z.transform());
        s.transform().setLocalPosition({static_cast<float>(i), 5, 0});
        splashes.push_back(&s);
    }
    // Read before the death; each splash must keep its place in the world, i units to the right of
    // this, once it has no parent.
    const float x = z.transform().position().x;
    z.Hp = -1;
    w.Frames(2);
    ASSERT_EQ(w.Count("Splash"), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(splashes[i]->transform().parent(), nullptr);
        EXPECT_NEAR(splashes[i]->transform().position().x, x + static_cast<float>(i), 1e-3);
    }
    // Only the splashes are let go. The zombie's other child is destroyed with it.
    EXPECT_EQ(w.Count("HitBox"), 0);
}

TEST(ZombieScr, TheCorpseTakesTheZombiesFacingAndSkin) {
    ZombieTestWorld w;
    w.PutTemplate("Corpse", R"({"name": "Corpse", "components": [
        {"type": "SkeletonAnimation", "skeletonDataAsset": "Zombie"}, {"type": "ZombieDieScr"}]})");
    w.PutTemplate("Coin", R"({"name": "Coin"})");
    w.AddHero(1, {500, 0, 0});
    ZombieScr& z = w.AddZombie(
        {}, R"("ZombieDie": "Corpse", "MoneyObj": "Coin", "isHaveScines": true, "RandomScins": ["green"])");
    EXPECT_EQ(Body(z).skinName(), "green");
    // The hero on the right has made the zombie flip. An unflipped one could not show that the
    // corpse takes over its facing.
    ASSERT_TRUE(Body(z).flipX());
    z.Hp = 0;
    w.Frames(1);
    engine::GameObject* corpse = w.world->Find("Corpse(Clone)");
    ASSERT_NE(corpse, nullptr);
    const auto& body = *corpse->GetComponent<skeleton::SkeletonComponent>()->instance();
    EXPECT_TRUE(body.flipX());
    EXPECT_EQ(body.skinName(), "green");
    engine::GameObject* coin = w.world->Find("Coin(Clone)");
    ASSERT_NE(coin, nullptr);
    // The zombie stands at y = 0, so the coin appears 100 above it.
    EXPECT_NEAR(coin->transform().position().y, 100, 1e-3);
}

TEST(ZombieScr, AHitTintsItAndOnlyASmallZombieFlinchesAndStops) {
    for (const bool big : {false, true}) {
        ZombieTestWorld w;
        w.AddHero(1, {500, 0, 0});
        ZombieScr& z = w.AddZombie({}, big ? R"("isBig": true)" : "");
        z.BulletHit();
        EXPECT_TRUE(z.isMig);
        EXPECT_FLOAT_EQ(Body(z).color().g, 0.2f);
        // The big zombie is tinted like the small one but keeps walking, and its StopTime stays 0.
        EXPECT_EQ(Body(z).CurrentName(0), big ? "Walk" : "Hit");
        EXPECT_EQ(z.StopTime, big ? 0 : 15);
        // 19 frames are about 0.32 s, just past the tint's 0.3 s.
        w.Frames(19);  // 0.3 s later the tint is gone
        EXPECT_FALSE(z.isMig);
        EXPECT_FLOAT_EQ(Body(z).color().g, 1);
    }
}

TEST(ZombieScr, AHitFlashesWhiteForTheFrameOfTheHitAndTheNext) {
    ZombieTestWorld w;
    w.AddHero(1, {500, 0, 0});
    ZombieScr& z = w.AddZombie({});
    const skeleton::SkeletonComponent& figure = *z.skeletonComponent();
    // What each frame draws: the flash as it stands once the frame is through.
    const auto drawn = [&](int frames) {
        std::string seen;
        for (int i = 0; i < frames; ++i) {
            w.Frames(1);
            // W is a full flash and a dot none. Any value between shows as a question mark and
            // fails the comparison.
            seen += figure.flash == 1 ? 'W' : figure.flash == 0 ? '.' : '?';
        }
        return seen;
    };
    EXPECT_EQ(drawn(2), "..");
    // Invoked with no delay, the call is made inside the next frame and not here, so that frame is
    // the first to show white.
    z.Invoke("BulletHit", 0);  // as a bullet calls it
    EXPECT_EQ(drawn(4), "WW..");
    EXPECT_TRUE(z.isMig) << "the red tint lasts on after the flash";

    // A hit on the flash's last frame starts it again; hits frames apart flash apart.
    z.Invoke("BulletHit", 0);
    EXPECT_EQ(drawn(1), "W");
    z.Invoke("BulletHit", 0);
    // The second hit lands on the frame that would have been the first flash's last. Without a
    // fresh start this would read "W..".
    EXPECT_EQ(drawn(3), "WW.");
}

TEST(ZombieScr, AttacksInReachArePacedByTheReloadTime) {
    ZombieTestWorld w;
    w.AddHero(1, {20, 0, 0});
    ZombieScr& z = w.AddZombie({}, R"("ReloadTime": 1)");
    // The first attack, with its sound, begins at the start because the hero is within reach.
    EXPECT_EQ(Body(z).CurrentName(0), "Attack");
    EXPECT_FALSE(z.IsCanAttack);
    EXPECT_EQ(w.Heard(24), 1u);
    // 40 frames are 0.67 s, and the 25 after them bring it to 1.08 s, just past the reload time of
    // 1 s.
    w.Frames(40);  // the attack is over, the reload is not
    EXPECT_EQ(w.Heard(24), 1u);
    w.Frames(25);
    EXPECT_EQ(w.Heard(24), 2u);
}

TEST(ZombieScr, ATouchStartsAnAttackOnlyWhenNotAttackingOrReloading) {
    struct Case {
        bool attacking;
        bool canAttack;
        float reload;
        bool starts;
    };
    // A running attack always refuses. Otherwise the touch starts one if the zombie may attack or
    // if its reload time is 0.
    for (const Case c : {Case{true, true, 0, false}, Case{false, false, 2, false}, Case{false, false, 0, true},
                         Case{false, true, 2, true}}) {
        ZombieTestWorld w;
        w.AddHero(1, {500, 0, 0});
        ZombieScr& z = w.AddZombie({});
        z.IsCanAttack = c.canAttack;
        z.ReloadTime = c.reload;
        if (c.attacking) Body(z).SetAnimation(0, "Attack", false);
        // Moves the current animation off its beginning, so a track time of 0 afterwards can only
        // mean that a new attack was set.
        Body(z).state().current(0)->SetTrackTime(0.1f);
        const std::size_t heard = w.Heard(24);
        // The contact enters through the mover, which has to pass it on to the zombie. The general
        // controller merely serves as the component that touches.
        z.gameObject().GetComponent<MovingAvoidObject>()->OnTriggerEnter2D(*w.general);
        const bool started = Body(z).CurrentName(0) == "Attack" && Body(z).state().current(0)->trackTime() == 0;
        EXPECT_EQ(started, c.starts) << c.attacking << c.canAttack << c.reload;
        if (c.starts) {
            EXPECT_FALSE(z.IsCanAttack);
        }
        EXPECT_EQ(w.Heard(24), heard) << "a touch plays no sound";
    }
}

TEST(ZombieScr, AZombieTooCloseToAnotherIsPushedAsideAtItsCrowdCheck) {
    ZombieTestWorld w;
    w.AddHero(1, {0, 500, 0});
    ZombieScr& a = w.AddZombie({}, R"("ZombiesDistance": 30)");
    ZombieScr& b = w.AddZombie({}, R"("ZombiesDistance": 30)");
    Hold(a, {0, 0, 0});
    Hold(b, {25, 0, 0});  // within a's personal space, not touching its collider
    // Hold set both walking speeds to 0. Only `a` gets one back, and its mover stays at 0, so the
    // step below is the zombie's own.
    a.WalkSpeed = 2;
    // One short of ten: the next frame runs the crowd check and sets the count back to 0.
    a.Timer = 9;
    w.Frames(1);
    EXPECT_FALSE(a.CanMove);
    EXPECT_FALSE(a.gameObject().GetComponent<MovingAvoidObject>()->ToggleOn);
    // The neighbour is 25 to the right, inside the distance of 30, so the point to walk to lies 50
    // to the left. While going there the zombie moves itself, with the mover switched off.
    EXPECT_NEAR(a.Point.x, -50, 1e-3);
    // Speed 2 is 1 unit a frame, so the first step is already taken on the frame of the check.
    EXPECT_NEAR(a.transform().position().x, -2 * (1.0f / 60) * 30, 1e-4);
    EXPECT_EQ(a.Timer, 0);
}

}  // namespace
}  // namespace holdout::zombiestest
