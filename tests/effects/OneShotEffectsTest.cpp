/*
 * Checks that short-lived effects remove their own objects. ParticlesDestroy goes by the particle
 * system on the same object, while AnimDestroy and AnimEnd wait for a named animation event or a
 * call by that name. The tests hold the objects through engine::Ref, which turns false once the
 * object is gone.
 */
#include "tests/effects/EffectsWorld.h"

#include "effects/AnimDestroy.h"
#include "effects/AnimEnd.h"
#include "effects/ParticlesDestroy.h"
#include "platform/ui/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// A skeleton whose "Pop" lasts 0.5 s and fires "AnimationDestroy" and "AnimationEnd" at its end.
constexpr const char* kPopJson = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
  "skins": {"default": {"s": {"a": {"vertices": [[0, 0], [3, 0], [0, 3]]}}}},
  "events": {"AnimationDestroy": {}, "AnimationEnd": {}},
  "animations": {"Pop": {"duration": 0.5, "events": [{"time": 0.5, "name": "AnimationDestroy"},
                                                      {"time": 0.5, "name": "AnimationEnd"}]}}
})";

TEST(ParticlesDestroy, AFinishedEffectIsRemovedOnceItHasPlayedOut) {
    effectstest::EffectsWorld fx;
    engine::GameObject& o = fx.Spawn("Puff", R"([
        {"type": "ParticleSystem", "burstCount": 5, "lifetime": 0.1, "duration": 0.2, "loop": false},
        {"type": "ParticlesDestroy"}])");
    engine::Ref<engine::GameObject> puff(&o);
    engine::Ref<ui::ParticleSystem> system(o.GetComponent<ui::ParticleSystem>());
    int frames = 0, playing = 0;
    // The system is asked before each frame, while the object still exists. Equal counts mean it
    // was alive at the start of every frame, including the one that removed it. At 60 frames a
    // second 0.2 s is 12 frames, and the limit of 60 ends a loop that would never finish.
    while (puff) {
        playing += system->IsAlive();
        fx.Frames(1);
        ASSERT_LT(++frames, 60);
    }
    EXPECT_EQ(playing, frames) << "never removed while still playing";
    EXPECT_GE(frames, 12) << "it plays 0.2 s";
    EXPECT_LE(frames, 14) << "and goes within a frame of its end";
}

// A looping system would not end by itself here. No frame runs after SetActive, so the removal
// must happen within that call.
TEST(ParticlesDestroy, SwitchingTheEffectOffRemovesItAtOnce) {
    effectstest::EffectsWorld fx;
    engine::GameObject& o = fx.Spawn("Sparks", R"([
        {"type": "ParticleSystem", "burstCount": 5, "lifetime": 5, "duration": 5, "loop": true},
        {"type": "ParticlesDestroy"}])");
    engine::Ref<engine::GameObject> sparks(&o);
    fx.Frames(3);
    ASSERT_TRUE(sparks);
    o.SetActive(false);
    EXPECT_FALSE(sparks);
}

TEST(ParticlesDestroy, AnObjectWithoutParticlesStays) {
    effectstest::EffectsWorld fx;
    engine::Ref<engine::GameObject> o(&fx.Spawn("Plain", R"([{"type": "ParticlesDestroy"}])"));
    fx.Frames(5);
    EXPECT_TRUE(o);
}

// The animation lasts 0.5 s, or 30 frames: the object must still be there after 20 and gone after
// 40.
TEST(AnimDestroy, TheEndEventOfTheAnimationOrACallByNameRemovesTheObject) {
    for (const std::string kind : {"AnimDestroy", "AnimEnd"}) {
        SCOPED_TRACE(kind);
        effectstest::EffectsWorld fx;
        fx.world->files().Put("skeletons/Pop.json", kPopJson);
        const std::string figure =
            R"({"type": "SkeletonAnimation", "skeletonDataAsset": "Pop", "animationName": "Pop", "loop": false})";
        engine::Ref<engine::GameObject> popped(&fx.Spawn("Popped", "[" + figure + R"(, {"type": ")" + kind + R"("}])"));
        fx.Frames(20);
        ASSERT_TRUE(popped) << "still playing";
        fx.Frames(20);
        EXPECT_FALSE(popped) << "gone at the end of its animation";

        // This object has no skeleton, so nothing but the call can remove it. The tested component
        // is the last in the list.
        engine::GameObject& called = fx.Spawn("Called", R"([{"type": ")" + kind + R"("}])");
        engine::Ref<engine::GameObject> ref(&called);
        EXPECT_TRUE(called.GetComponents<engine::Component>().back()->Call(kind == "AnimDestroy" ? "AnimationDestroy"
                                                                                                  : "AnimationEnd"));
        EXPECT_FALSE(ref);
    }
}

}  // namespace
