/*
 * Checks the level camera's following, limits and shaking, and a simple panning camera, by reading
 * positions after a set number of frames. The level camera moves towards the mean x of the living
 * players at a limited speed, is held so that its view stays within the level, and adds the shake
 * on top. Expected numbers rest on sixty frames a second.
 */
#include "tests/heroes/HeroTestWorld.h"

#include "heroes/CameraMove2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace holdout::herotest {
namespace {

TEST(CameraMove, FollowsTheMeanOfTheLivingPlayersAtUpTo1000UnitsASecond) {
    HeroTestWorld w;
    // As in a level: the camera is there before the heroes, and takes them on its start.
    CameraMove& camera = w.AddCamera(0, 1000, 90);
    HeroScr& one = w.AddHero(1, nlohmann::json::object(), {100, -200, 0});
    w.AddHero(2, nlohmann::json::object(), {700, -200, 0});
    // The bot is not counted: the mean of 100 and 700 is 400, whereas with the bot it would be
    // about 933.
    w.AddHero(3, {{"IsBot", true}}, {2000, -200, 0});
    w.Frames(1);
    EXPECT_EQ(camera.HeroesCount, 2);
    // One frame at 1000 units a second covers 1000 / 60, about 16.7 units.
    EXPECT_NEAR(camera.transform().position().x, 1000.0f / 60, 1e-3f);
    w.Seconds(1);
    EXPECT_NEAR(camera.transform().position().x, 400, 1e-3f);
    EXPECT_FLOAT_EQ(camera.transform().position().y, 0);
    // The view is four times as wide as the camera's distance, so 1000 gives 4000 and each board
    // lies 2000 from the centre.
    EXPECT_FLOAT_EQ(camera.frustumWidth, 4000);
    EXPECT_FLOAT_EQ(camera.LeftBoard, 400 - 2000);
    EXPECT_FLOAT_EQ(camera.RightBoard, 400 + 2000);
    // A dead hero is not followed; with nobody left the camera stays.
    one.isDie = true;
    w.Seconds(1);
    EXPECT_NEAR(camera.transform().position().x, 700, 1e-3f);
    w.world->Find("Hero2Obj")->GetComponent<HeroScr>()->isDie = true;
    camera.transform().setPosition({123, 0, -1000});
    w.Frames(3);
    EXPECT_FLOAT_EQ(camera.transform().position().x, 123);
    EXPECT_EQ(camera.HeroesCount, 0);
}

TEST(CameraMove, TheViewStaysInsideTheLevelLimits) {
    HeroTestWorld w;
    CameraMove& camera = w.AddCamera(1000, 300, 90);  // a view 1200 wide
    HeroScr& hero = w.AddHero(1, nlohmann::json::object(), {100, -200, 0});
    camera.MinX = 0;
    camera.MaxX = 3000;
    w.Seconds(2);
    EXPECT_FLOAT_EQ(camera.frustumWidth, 1200);
    // Half the view is 600, so the centre may lie between 600 and 2400, although the heroes stand
    // at 100 and later at 2900.
    EXPECT_FLOAT_EQ(camera.transform().position().x, 600);
    hero.transform().setPosition({2900, -200, 0});
    camera.transform().setPosition({2500, 0, -300});
    w.Frames(10);
    EXPECT_FLOAT_EQ(camera.transform().position().x, 2400);
}

TEST(CameraMove, AShakeJittersTenFramesChangingEverySecondFrame) {
    HeroTestWorld w;
    CameraMove& camera = w.AddCamera(400, 1000, 90);
    w.AddHero(1, nlohmann::json::object(), {400, -200, 0});
    w.Frames(2);
    camera.Shake(4);
    std::vector<engine::Vector3> offsets;
    for (int i = 0; i < 14; ++i) {
        w.Frames(1);
        offsets.push_back(camera.transform().position() - engine::Vector3{400, 0, -1000});
    }
    // The first frame after the call is still unshaken; the ten shaken frames are entries 1 to 10.
    EXPECT_EQ(offsets[0], engine::Vector3{});
    std::set<float> drawn;
    for (int pair = 0; pair < 5; ++pair) {
        // Pairs are entries 1 and 2, 3 and 4, up to 9 and 10; both frames of a pair share one
        // offset.
        const engine::Vector3 a = offsets[static_cast<std::size_t>(1 + 2 * pair)];
        const engine::Vector3 b = offsets[static_cast<std::size_t>(2 + 2 * pair)];
        EXPECT_EQ(a, b);
        EXPECT_LE(std::fabs(a.x), 4);
        EXPECT_LE(std::fabs(a.y), 4);
        EXPECT_FLOAT_EQ(a.z, 0);
        drawn.insert(a.x);
    }
    // Offsets are random, so two pairs may match; only all five matching would fail.
    EXPECT_GT(drawn.size(), 1u);
    for (std::size_t i = 11; i < offsets.size(); ++i) EXPECT_EQ(offsets[i], engine::Vector3{});
}

TEST(CameraMove2, PansBetweenItsBorders) {
    HeroTestWorld w;
    engine::GameObject& o = w.world->CreateObject("Background Camera");
    auto& pan = o.AddComponent<CameraMove2>();
    pan.LeftBorder = 0;
    pan.RightBorder = 5;
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        w.Frames(1);
        xs.push_back(o.transform().position().x);
    }
    // Steps of 2 turn round only once a border is passed: 6 is beyond 5, but 0 is not beyond 0, so
    // the pan goes on to -2.
    EXPECT_EQ(xs, (std::vector<float>{2, 4, 6, 4, 2, 0, -2, 0}));
}

}  // namespace
}  // namespace holdout::herotest
