/*
 * Follows a corpse from its template through its whole life: the death animation in red, then
 * grey, then fading in steps, then removal. Time is measured by the world's frame count, and the
 * colour is read straight from the skeleton instance. The moments asked for must rise, since the
 * clock only runs forward.
 */
#include "platform/skeleton/SkeletonComponent.h"
#include "tests/zombies/ZombieTestWorld.h"
#include "zombies/ZombieDieScr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace holdout::zombiestest {
namespace {

TEST(ZombieDieScr, DiesRedTurnsGreyFadesOutAndGoes) {
    ZombieTestWorld w;
    w.PutTemplate("Corpse", R"({"name": "Corpse", "components": [
        {"type": "SkeletonAnimation", "skeletonDataAsset": "Zombie", "animationName": "Idle"},
        {"type": "ZombieDieScr"}]})");
    engine::GameObject& o = w.world->Instantiate(*w.world->templates().Get("Corpse"), {}, {});
    // The reference tells whether the corpse still exists; `body` may be read only as long as it
    // does.
    const engine::Ref<engine::GameObject> corpse = &o;
    skeleton::SkeletonInstance& body = *o.GetComponent<skeleton::SkeletonComponent>()->instance();
    // Frame k runs at k/60 s after the corpse's start.
    auto until = [&](float seconds) {
        while (w.world->clock().frameCount() < std::lround(seconds * 60) + 1) w.Frames(1);
    };
    // 0.1 s is frame 6, and one more is run so that frame is complete: 7 in all.
    until(0.1f);
    EXPECT_EQ(body.CurrentName(0), "Die");
    EXPECT_FLOAT_EQ(body.color().g, 0.2f);
    until(0.4f);
    EXPECT_FLOAT_EQ(body.color().g, 0.5f);
    EXPECT_FLOAT_EQ(body.color().a, 1);
    // From 0.5 s the opacity steps down by 0.05 every 0.2 s.
    for (int k = 0; k < 20; ++k) {
        // Sampled in the middle of each step, away from the frame on which the opacity changes: k
        // = 3 looks at 1.2 s and expects 0.85.
        until(0.5f + 0.2f * static_cast<float>(k) + 0.1f);
        EXPECT_NEAR(body.color().a, 1 - 0.05f * static_cast<float>(k), 1e-5) << k;
    }
    // The twentieth step, at 4.5 s, takes the last 0.05, so the corpse is invisible for half a
    // second before it goes.
    until(4.6f);
    EXPECT_LE(body.color().a, 1e-6f);
    until(4.99f);
    EXPECT_TRUE(corpse);
    EXPECT_LE(body.color().a, 1e-6f);
    until(5.02f);
    EXPECT_FALSE(corpse);
}

}  // namespace
}  // namespace holdout::zombiestest
