/*
 * Follows a supply box from its fall through landing, lying and blinking to its removal, and a
 * rising money label to the end of its life. Time moves by whole frames of 1/60 s, so the tests
 * add up short waits and look just before and just after each change. The landing height is
 * random, and the fall is therefore checked against bounds.
 */
#include "tests/defences/PickupsTestWorld.h"

#include <gtest/gtest.h>

namespace holdout::herotest {
namespace {

TEST(BoxScr, FallsAt120UnitsASecondAndLandsAtItsRandomHeight) {
    PickupsTestWorld w;
    BoxScr& box = w.AddBox(4, {300, 500, 0}, false);
    engine::GameObject& carrier = w.world->CreateObject("Parachute", &box.transform());
    box.BoxEngineObj = &carrier;
    w.Frames(1);
    // 120 units a second is 2 units a frame, from 500 to 498.
    EXPECT_NEAR(box.transform().position().y, 498, 1e-3f);
    EXPECT_GE(box.landingY(), -315);
    EXPECT_LE(box.landingY(), -120);
    int frames = 1;
    while (!box.IsFalled && frames < 1000) {
        w.Frames(1);
        ++frames;
    }
    const float seconds = static_cast<float>(frames) / 60;
    // The shortest fall is 620 units to -120, about 5.2 s; the longest is 815 units to -315, about
    // 6.8 s.
    EXPECT_GE(seconds, 5.0f);
    EXPECT_LE(seconds, 7.0f);
    EXPECT_LT(box.transform().position().y, box.landingY());
    // The box stops in the first frame that takes it below its landing height, so it overshoots by
    // at most one step of 2 units.
    EXPECT_GT(box.transform().position().y, box.landingY() - 2.01f);
    EXPECT_FALSE(carrier.activeSelf());
    const float y = box.transform().position().y;
    w.Frames(30);
    EXPECT_FLOAT_EQ(box.transform().position().y, y);
}

TEST(BoxScr, LiesTenSecondsBlinksFourAndVanishes) {
    PickupsTestWorld w;
    BoxScr& box = w.AddBox(4, {300, -1000, 0}, false);  // below any landing height: lands at once
    engine::GameObject& picture = w.world->CreateObject("Picture", &box.transform());
    auto& image = picture.AddComponent<ui::SpriteRenderer>();
    box.ImageObj = &picture;
    auto* own = box.gameObject().GetComponent<ui::SpriteRenderer>();
    engine::Ref<engine::GameObject> keep(&box.gameObject());
    w.Frames(1);
    ASSERT_TRUE(box.IsFalled);
    // The waits add up from the landing: 9.9 s still steady, 10.1 s off, 10.35 s on, 13.75 s still
    // there, 14.05 s gone.
    w.Seconds(9.9f);
    EXPECT_TRUE(own->enabled());
    EXPECT_TRUE(image.enabled());
    w.Seconds(0.2f);  // blinking: off for a quarter of a second, then on
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(image.enabled());
    w.Seconds(0.25f);
    EXPECT_TRUE(own->enabled());
    EXPECT_TRUE(image.enabled());
    w.Seconds(3.4f);
    EXPECT_TRUE(keep);
    w.Seconds(0.3f);  // just past 14 s after landing
    EXPECT_FALSE(keep);
    EXPECT_EQ(w.Played(19), 1);
    EXPECT_EQ(w.world->CountObjectsNamed("Puff(Clone)"), 1);
}

TEST(MoneyFlyScr, RisesEveryFrameAndIsGoneAfterItsLifeTime) {
    PickupsTestWorld w;
    engine::GameObject& o = w.world->CreateObject("Money");
    auto& money = o.AddComponent<MoneyFlyScr>();
    money.LifeTime = 0.5f;
    engine::Ref<engine::GameObject> keep(&o);
    w.Frames(10);
    // Ten frames at 3 units each.
    EXPECT_FLOAT_EQ(o.transform().position().y, 30);
    // Ten frames and 0.3 s make about 0.47 s, short of the 0.5 s life; the next 0.1 s passes it.
    w.Seconds(0.3f);
    EXPECT_TRUE(keep);
    w.Seconds(0.1f);
    EXPECT_FALSE(keep);
}

}  // namespace
}  // namespace holdout::herotest
