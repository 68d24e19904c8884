/*
 * Sets off blasts among zombies at known distances and compares the health they lose. A blast goes
 * off in its first frame, so its creator can still change its values after creating it, and later
 * requests do nothing.
 */
#include "tests/heroes/HeroTestWorld.h"

#include "heroes/HeroBoomScr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace holdout::herotest {
namespace {

TEST(HeroBoomScr, DamageFallsOffLinearlyInTheSquaredDistance) {
    struct Ring {
        float distance;
        float loss;
    };
    // The loss is 100 * (1 - d² / 90000), rounded up: 150 gives 75, and 212.1 gives 50.02 and so
    // 51. At exactly 300 it is still 1, beyond that nothing.
    const Ring rings[] = {{0, 100}, {150, 75}, {212.1f, 51}, {299, 1}, {300, 1}, {301, 0}};
    HeroTestWorld w;
    CameraMove& camera = w.AddCamera(0);
    std::vector<ZombieScr*> zombies;
    for (const Ring& r : rings) zombies.push_back(&w.AddZombie({r.distance, 0, 0}));
    w.Frames(1);
    engine::TemplateRef boom = w.PutTemplate("Boom", R"({"name": "Boom", "components": [{"type": "HeroBoomScr"}]})");
    engine::GameObject& blast = w.world->Instantiate(*boom.get(), {0, 0, 0}, {});
    w.Frames(1);
    for (std::size_t i = 0; i < zombies.size(); ++i) {
        SCOPED_TRACE(rings[i].distance);
        EXPECT_FLOAT_EQ(zombies[i]->Hp, 1000 - rings[i].loss);
    }
    EXPECT_EQ(w.Played(9), 1);
    EXPECT_FLOAT_EQ(camera._PowerShake, 10);
    EXPECT_GT(camera.ShakeTime, 0);
    // It goes off once, whoever asks again.
    blast.GetComponent<HeroBoomScr>()->BoomDamage();
    w.Frames(1);
    EXPECT_FLOAT_EQ(zombies[0]->Hp, 900);
    EXPECT_EQ(w.Played(9), 1);
}

TEST(HeroBoomScr, GoesOffWithTheValuesItsCreatorSet) {
    HeroTestWorld w;
    ZombieScr& z = w.AddZombie({400, 0, 0});
    w.Frames(1);
    engine::TemplateRef boom = w.PutTemplate("Boom", R"({"name": "Boom", "components": [
        {"type": "HeroBoomScr", "NumOfSound": 12}]})");
    auto* blast = w.world->Instantiate(*boom.get(), {0, 0, 0}, {}).GetComponent<HeroBoomScr>();
    // Both fields must be set before the next frame, when the blast reads them.
    blast->Dmg = 40;
    blast->SqrtDistance = 640000;  // 800 units
    w.Frames(1);
    // 400² is a quarter of 640000, so three quarters of 40 are dealt.
    EXPECT_FLOAT_EQ(z.Hp, 1000 - 30);
    EXPECT_EQ(w.Played(12), 1);
}

}  // namespace
}  // namespace holdout::herotest
