/*
 * Follows particle bursts through their life by stepping the world in frames of 1/60 s. The tests
 * build a small emitter, run some frames and then look at its particles and at whether it still
 * counts as alive. A system is alive while it emits or while particles remain, so it can outlast
 * its own duration.
 */
#include "platform/ui/ParticleSystem.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

using uitest::UiFixture;

namespace {

ui::ParticleSystem& Puff(UiFixture& f, bool loop) {
    auto& obj = f.world->CreateObject("Puff");
    obj.transform().setPosition({10, 20, 0});
    auto& ps = obj.AddComponent<ui::ParticleSystem>();
    // These are set after the component was added but before the first frame, which is early
    // enough for the first burst to use them.
    ps.burstCount = 5;
    ps.lifetime = 0.5f;
    ps.duration = 0.2f;
    ps.loop = loop;
    return ps;
}

}  // namespace

TEST(ParticleSystem, OneShotIsAliveThenDead) {
    UiFixture f;
    auto& ps = Puff(f, false);
    EXPECT_TRUE(ps.IsAlive());
    f.Frames(1);
    EXPECT_EQ(ps.particles().size(), 5u);
    f.Frames(14);  // 0.25 s: done emitting, particles still out
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.IsAlive());
    EXPECT_EQ(ps.particles().size(), 5u);
    // 35 frames in total are about 0.58 s, longer than the 0.5 s lifetime.
    f.Frames(20);  // past their half second
    EXPECT_TRUE(ps.particles().empty());
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, LoopingKeepsBurstingUntilStopped) {
    UiFixture f;
    auto& ps = Puff(f, true);
    f.Frames(60);
    EXPECT_TRUE(ps.IsAlive());
    // A burst every 0.2 s of particles living 0.5 s: two or three bursts are out at any time.
    EXPECT_GE(ps.particles().size(), 10u);
    EXPECT_LE(ps.particles().size(), 15u);
    ps.Stop();
    // Stopping ends the bursts but leaves the particles to run out; 40 frames, about 0.67 s,
    // outlast the youngest.
    f.Frames(40);
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, ParticlesFlyAndFall) {
    UiFixture f;
    auto& ps = Puff(f, false);
    ps.burstCount = 1;
    ps.direction = 0;
    // Without spread the particle flies exactly along direction 0, the x axis, so its position can
    // be checked to a number.
    ps.spread = 0;
    ps.speed = 60;
    ps.gravity = 120;
    f.Frames(1);
    ASSERT_EQ(ps.particles().size(), 1u);
    const auto& p = ps.particles()[0];
    EXPECT_NEAR(p.position.x, 11, 1e-4f);   // 60 units/s for 1/60 s
    EXPECT_NEAR(p.velocity.y, -2, 1e-4f);   // 120 units/s² for 1/60 s
    EXPECT_LT(p.position.y, 20);
}

TEST(ParticleSystem, WaitsForPlayWhenNotPlayingOnAwake) {
    UiFixture f;
    f.world->files().Put("templates/Sparks.json", R"({"name": "Sparks", "components": [
      {"type": "ParticleSystem", "playOnAwake": false, "burstCount": 3, "lifetime": 0.1}]})");
    auto t = f.world->templates().Get("Sparks");
    ASSERT_NE(t, nullptr);
    auto& ps = *f.world->Instantiate(*t, {0, 0, 0}, {}).GetComponent<ui::ParticleSystem>();
    f.Frames(2);
    EXPECT_FALSE(ps.IsAlive());
    ps.Play();
    f.Frames(1);
    EXPECT_EQ(ps.particles().size(), 3u);
}
