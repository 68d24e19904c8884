/*
 * Fires bullets and a hero's ray weapon in a simulated level of sixty frames a second and judges
 * them by position, by zombie health and by what is left in the world. A bullet is created from a
 * template, turned to its angle and then moved by running frames, so travel and contacts come from
 * the simulation. The ray test calls the shot directly and reads the result without running
 * another frame.
 */
#include "tests/heroes/HeroTestWorld.h"

#include "heroes/BulletScr.h"
#include "heroes/HeroBoomScr.h"
#include "toolkit/UniScrs.h"

#include <gtest/gtest.h>

namespace holdout::herotest {
namespace {

// Position and angle are set before the bullet's first frame, so a caller can still change fields
// such as Dmg on the returned object before it flies.
engine::GameObject& Fire(HeroTestWorld& w, engine::Vector3 at, float angle, const std::string& tpl = "Bullet") {
    engine::TemplateRef t{w.world->templates().Get(tpl)};
    engine::GameObject& b = w.world->Instantiate(*t.get(), at, {});
    b.transform().setLocalRotation(UniScrs::AngleFlipX(angle, false));
    return b;
}

TEST(BulletScr, FliesFiveUnitsAFrameAtSpeedTenAndIsGoneAfterThreeSeconds) {
    HeroTestWorld w;
    engine::GameObject& right = Fire(w, {0, 0, 0}, 0);
    engine::GameObject& left = Fire(w, {0, 50, 0}, 180);
    // The Ref turns false once the bullet is destroyed; the plain reference must not be used after
    // that.
    engine::Ref<engine::GameObject> keep(&right);
    w.Frames(1);
    EXPECT_NEAR(right.transform().position().x, 5, 1e-4f);
    EXPECT_NEAR(left.transform().position().x, -5, 1e-4f);
    EXPECT_NEAR(left.transform().position().y, 50, 1e-4f);
    w.Frames(59);
    EXPECT_NEAR(right.transform().position().x, 300, 1e-2f);
    w.Seconds(1.9f);
    EXPECT_TRUE(keep);
    w.Seconds(0.2f);
    EXPECT_FALSE(keep);
}

TEST(BulletScr, HitsOnlyTheFirstZombieItTouches) {
    HeroTestWorld w;
    ZombieScr& first = w.AddZombie({30, 0, 0});
    // Only 2 units behind the first, while the bullet moves 5 units a frame, so it can reach both
    // in the same step.
    ZombieScr& second = w.AddZombie({32, 0, 0});
    engine::GameObject& bullet = Fire(w, {0, 0, 0}, 0);
    bullet.GetComponent<BulletScr>()->Dmg = 7;
    engine::Ref<engine::GameObject> keep(&bullet);
    w.Frames(8);
    EXPECT_FALSE(keep);
    // The sum accepts a hit on either zombie but fails if both lose 7.
    EXPECT_FLOAT_EQ(first.Hp + second.Hp, 2000 - 7);
}

TEST(BulletScr, AContactWithoutAZombieLetsTheBulletFlyOn) {
    HeroTestWorld w;
    engine::GameObject& wall = w.world->CreateObject("Wall");
    engine::GameObject& box = w.world->CreateObject("Box", &wall.transform());
    // On the zombies' hit box layer, but with no ZombieScr on the box or its parent.
    box.setLayer(*w.world->layers().Index("ZombiesHitBox"));
    box.transform().setPosition({30, 0, 0});
    box.AddComponent<physics::BoxCollider2D>().size = {20, 60};
    engine::GameObject& bullet = Fire(w, {0, 0, 0}, 0);
    w.Frames(12);
    EXPECT_FALSE(bullet.destroyed());
    // Twelve frames of 5 units: the bullet has crossed the box, which ends at x 40, at full speed.
    EXPECT_NEAR(bullet.transform().position().x, 60, 1e-3f);
}

TEST(BulletScr, AnExplosiveBulletLeavesABlastWithItsDamage) {
    HeroTestWorld w;
    w.PutTemplate("Boom", R"({"name": "Boom", "components": [{"type": "HeroBoomScr"}]})");
    w.PutTemplate("BoomBullet", R"({"name": "BoomBullet", "components": [
        {"type": "SpriteRenderer"}, {"type": "BoxCollider2D", "isTrigger": true, "size": [4, 4]},
        {"type": "BulletScr", "IsBoom": true, "DopObjects": ["Boom"]}]})");
    ZombieScr& z = w.AddZombie({30, 0, 0});
    engine::GameObject& bullet = Fire(w, {0, 0, 0}, 0, "BoomBullet");
    bullet.GetComponent<BulletScr>()->Dmg = 20;
    w.Frames(10);
    // 20 from the bullet, then the blast of 20 a few units away.
    EXPECT_LT(z.Hp, 1000 - 20 - 18);
    // The loss lies above 38 and is at most 40, so the blast took the bullet's 20 and struck once.
    EXPECT_GE(z.Hp, 1000 - 40);
    EXPECT_EQ(w.world->CountObjectsNamed("Boom(Clone)"), 1);
}

TEST(HeroRay, HitsEveryZombieHitBoxAlong600UnitsInFront) {
    HeroTestWorld w;
    HeroScr& hero = w.AddHero(1, {{"TypeOfHero", 3}}, {0, -200, 0});
    w.Frames(1);
    hero.Weapon = 5;
    ZombieScr& a = w.AddZombie({100, -190, 0});
    ZombieScr& b = w.AddZombie({110, -190, 0});
    ZombieScr& c = w.AddZombie({550, -190, 0});
    ZombieScr& tooFar = w.AddZombie({700, -190, 0});
    ZombieScr& behind = w.AddZombie({-100, -190, 0});
    // Shoot is called with no frame in between, so the new zombies' colliders must be brought to
    // their positions by hand.
    w.physics->SyncTransforms();
    hero.Shoot();
    for (ZombieScr* z : {&a, &b, &c}) EXPECT_FLOAT_EQ(z->Hp, 1000 - 15);
    EXPECT_FLOAT_EQ(tooFar.Hp, 1000);
    EXPECT_FLOAT_EQ(behind.Hp, 1000);
    EXPECT_EQ(w.Played(38), 1);
    // The ray does its damage directly and creates no bullet object.
    EXPECT_EQ(w.world->CountObjectsNamed("Bullet(Clone)"), 0);
}

}  // namespace
}  // namespace holdout::herotest
