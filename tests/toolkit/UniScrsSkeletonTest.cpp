/*
 * Checks the animation helpers, which take an object, find the skeleton figure on it and act on
 * that figure. The main animation plays on track 0, and the helpers ending in Set also take a
 * track number, for which the tests use 1 as an overlay. The hero is updated by hand, so time
 * moves only when a test calls Advance, and progress can be checked against known durations. The
 * figure may belong to a SkeletonAnimation or a SkeletonGraphic.
 */
#include "toolkit/UniScrs.h"

#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonDataLoader.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/SpriteRenderer.h"
#include "tests/toolkit/ToolkitWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

/// A figure with one bone and slot, two skins and the given animations (name: seconds).
std::shared_ptr<const skeleton::SkeletonData> Data(const std::string& name, const std::vector<std::pair<std::string, float>>& animations) {
    nlohmann::json j = nlohmann::json::parse(R"({
        "bones": [{"name": "root"}],
        "slots": [{"name": "body", "bone": "root", "attachment": "torso"}],
        "skins": {"default": {"body": {"torso": {"vertices": [[-1, -1], [1, -1], [1, 1]]}}},
                  "Red": {"body": {"torso": {"color": [1, 0, 0], "vertices": [[-1, -1], [1, -1], [1, 1]]}}}}})");
    // An animation here is just a duration without any movement, which is enough to test names,
    // tracks and times.
    for (const auto& [anim, seconds] : animations) j["animations"][anim] = {{"duration", seconds}};
    return std::make_shared<const skeleton::SkeletonData>(skeleton::SkeletonDataLoader::FromJson(j, name + ".json"));
}

struct UniScrsSkeletonTest : ::testing::Test, toolkittest::ToolkitWorld {
    UniScrsSkeletonTest() {
        // The data and the templates must be in place before Instantiate below, because the
        // template refers to its data by the name "Hero". The durations matter to the tests:
        // Walk_Automat lasts 2 seconds and Shoot_Automat half a second.
        world->assets().Put<skeleton::SkeletonData>("Hero", Data("Hero", {{"Stand", 1}, {"Walk_Automat", 2}, {"Shoot_Automat", 0.5f}}));
        world->assets().Put<skeleton::SkeletonData>("Zombie", Data("Zombie", {{"Bite", 1}}));
        world->files().Put("templates/Hero.json", R"({"name": "Hero", "components": [{"type": "SkeletonAnimation",
            "skeletonDataAsset": "Hero", "animationName": "Stand", "loop": false, "sortingOrder": 3, "manualUpdate": true}]})");
        world->files().Put("templates/Portrait.json", R"({"name": "Portrait", "components": [{"type": "SkeletonGraphic",
            "skeletonDataAsset": "Hero", "animationName": "Stand"}]})");
        hero = &world->Instantiate(*world->templates().Get("Hero"), {}, {});
    }
    // Follows both pointers without a check, so it suits only a hero that still has its
    // SkeletonAnimation and figure.
    skeleton::SkeletonInstance& figure() { return *hero->GetComponent<skeleton::SkeletonAnimation>()->instance(); }
    engine::GameObject* hero = nullptr;
};

TEST_F(UniScrsSkeletonTest, AnEmptyOverlayTrackReadsAsNothing) {
    EXPECT_EQ(UniScrs::GetAnimNameSet(hero, 1), "");
    EXPECT_FALSE(UniScrs::isAnimCompleteSet(hero, 1));
    // An empty track does not match even the empty name, although GetAnimNameSet returns "" for
    // it.
    EXPECT_FALSE(UniScrs::isAnimNameSet(hero, "", 1));
    figure().Advance(0.3f);
    UniScrs::AnimResetSet(hero, 1);
    EXPECT_EQ(UniScrs::GetAnimName(hero), "Stand");
    // Resetting track 1 must not restart or rewind the animation on track 0.
    EXPECT_FLOAT_EQ(figure().state().current(0)->trackTime(), 0.3f);
}

TEST_F(UniScrsSkeletonTest, EverySetterSetsTheWholeFiguresSpeed) {
    UniScrs::SetAnim(hero, "Walk_Automat", true, 2);
    EXPECT_FLOAT_EQ(figure().timeScale(), 2);
    UniScrs::SetAnimSet(hero, "Shoot_Automat", 1, false, 1);
    EXPECT_TRUE(UniScrs::isAnimName(hero, "Walk_Automat"));
    EXPECT_TRUE(UniScrs::isAnimNameSet(hero, "Shoot_Automat", 1));
    // Speed belongs to the figure and not to a track, so starting the overlay at 1 also slows the
    // walk from 2 to 1.
    EXPECT_FLOAT_EQ(figure().timeScale(), 1);
    UniScrs::SetAnimTimeScale(hero, 0);
    EXPECT_FLOAT_EQ(UniScrs::GetAnimState(hero)->timeScale(), 0);
}

TEST_F(UniScrsSkeletonTest, SetAnimRestartsAndTheOverlayResetsToTrackZeroAlone) {
    UniScrs::SetAnim(hero, "Walk_Automat", true, 1);
    figure().Advance(1);
    // Setting the animation that is already playing starts it again from 0, so calling this every
    // frame would hold it at its start.
    UniScrs::SetAnim(hero, "Walk_Automat", true, 1);
    EXPECT_EQ(UniScrs::GetAnimTime(hero, 100), 0);
    UniScrs::SetAnimSet(hero, "Shoot_Automat", 1, false, 1);
    // Half a second is the whole length of Shoot_Automat, so the overlay is complete but stays on
    // its track until it is reset.
    figure().Advance(0.5f);
    EXPECT_TRUE(UniScrs::isAnimCompleteSet(hero, 1));
    UniScrs::AnimResetSet(hero, 1);
    EXPECT_EQ(UniScrs::GetAnimNameSet(hero, 1), "");
    EXPECT_EQ(UniScrs::GetAnimName(hero), "Walk_Automat");
}

TEST_F(UniScrsSkeletonTest, ProgressIsThePartOfThePassPlayed) {
    UniScrs::SetAnim(hero, "Walk_Automat", false, 1);
    figure().Advance(1);
    // 1 of 2 seconds has been played, and 1 / 2 * 100 = 50.
    EXPECT_EQ(UniScrs::GetAnimTime(hero, 100), 50);
    // Now 1.99 of 2 seconds are played, or 99.5 percent, which is cut down to 99 and not rounded
    // up to 100.
    figure().Advance(0.99f);
    EXPECT_EQ(UniScrs::GetAnimTime(hero, 100), 99);
    EXPECT_FALSE(UniScrs::isAnimComplete(hero));
    figure().Advance(0.01f);
    EXPECT_TRUE(UniScrs::isAnimComplete(hero));
    UniScrs::SetAnim(hero, "Walk_Automat", true, 1);
    // 2.5 seconds are one full pass of 2 and another 0.5, and 0.5 / 2 * 100 = 25.
    figure().Advance(2.5f);
    EXPECT_EQ(UniScrs::GetAnimTime(hero, 100), 25);  // the looping time wraps
    EXPECT_TRUE(UniScrs::isAnimComplete(hero));      // and a full pass stays played
}

TEST_F(UniScrsSkeletonTest, AddAnimAlwaysQueuesOnTheOverlay) {
    UniScrs::SetAnim(hero, "Walk_Automat", true, 1);
    UniScrs::AddAnim(hero, "Shoot_Automat", false, 1);
    EXPECT_EQ(UniScrs::GetAnimNameSet(hero, 1), "Shoot_Automat");  // an empty track starts it at once
    UniScrs::AddAnim(hero, "Stand", false, 1);
    // Shoot_Automat is playing, so Stand waits behind it; the playing entry is not part of the
    // queued count.
    EXPECT_EQ(figure().state().queued(1), 1);
    EXPECT_EQ(figure().state().queued(0), 0);
    EXPECT_EQ(UniScrs::GetAnimName(hero), "Walk_Automat");
}

TEST_F(UniScrsSkeletonTest, LookFlipTintSkinAndOrder) {
    UniScrs::SetAnimFlipX(hero, true);
    EXPECT_TRUE(UniScrs::GetAnimFlipX(hero));
    UniScrs::SetAnimColor(hero, 1, 0.5f, 0.25f, 0.5f);
    EXPECT_EQ(UniScrs::GetAnimColor(hero), (engine::Color{1, 0.5f, 0.25f, 0.5f}));
    UniScrs::SetSkin(hero, "Red");
    EXPECT_EQ(UniScrs::GetSkin(hero), "Red");
    // An unknown skin name is ignored and the figure keeps the skin it had.
    UniScrs::SetSkin(hero, "Nothing");
    EXPECT_EQ(UniScrs::GetSkin(hero), "Red");
    // The 3 is the sortingOrder from the Hero template, not the 7 passed in.
    EXPECT_EQ(UniScrs::GetAnimOrder(hero, 7), 3);
    UniScrs::SetAnimOrder(hero, 9);
    EXPECT_EQ(UniScrs::GetAnimOrder(hero), 9);
}

TEST_F(UniScrsSkeletonTest, AFlatEffectTakesItsDrawOrderOnItsSpriteRenderer) {
    engine::GameObject& splash = world->CreateObject("Splash");
    auto& sprite = splash.AddComponent<ui::SpriteRenderer>();
    // The splash has no skeleton figure, so the order must reach its SpriteRenderer, one above the
    // hero's.
    UniScrs::SetAnimOrder(&splash, UniScrs::GetAnimOrder(hero) + 1);
    EXPECT_EQ(sprite.sortingOrder, UniScrs::GetAnimOrder(hero) + 1);
    EXPECT_EQ(UniScrs::GetAnimOrder(&splash), sprite.sortingOrder);
}

TEST_F(UniScrsSkeletonTest, OtherDataGivesTheFigureAnotherLook) {
    // Bite exists only in the Zombie data, so finding it as the current animation proves that the
    // figure's data was exchanged.
    UniScrs::AnimAssetInit(hero, engine::AssetRef<skeleton::SkeletonData>{"Zombie", world->assets().Get<skeleton::SkeletonData>("Zombie")});
    UniScrs::SetAnim(hero, "Bite", false, 1);
    EXPECT_EQ(UniScrs::GetAnimName(hero), "Bite");
    engine::GameObject& portrait = world->Instantiate(*world->templates().Get("Portrait"), {}, {});
    // This reference carries a name but no data, so the helper has to fetch the data from the
    // world's assets by that name. The pointer comparison below confirms that it is the shared
    // copy.
    UniScrs::AnimAssetInitUI(&portrait, engine::AssetRef<skeleton::SkeletonData>{"Zombie", nullptr});
    UniScrs::SetAnim(&portrait, "Bite", true, 1);
    EXPECT_EQ(UniScrs::GetAnimName(&portrait), "Bite");
    EXPECT_EQ(&portrait.GetComponent<skeleton::SkeletonGraphic>()->instance()->data(),
              world->assets().Get<skeleton::SkeletonData>("Zombie").get());
}

TEST_F(UniScrsSkeletonTest, WithoutAFigureNothingHappens) {
    engine::GameObject& plain = world->CreateObject("Plain");
    // A plain object and a null pointer are both accepted: setters do nothing, and getters give a
    // neutral answer such as "", false, null or 0.
    UniScrs::SetAnim(&plain, "Stand", true, 1);
    UniScrs::SetAnim(nullptr, "Stand", true, 1);
    EXPECT_EQ(UniScrs::GetAnimName(&plain), "");
    EXPECT_FALSE(UniScrs::isAnimComplete(nullptr));
    EXPECT_EQ(UniScrs::GetAnimState(&plain), nullptr);
    EXPECT_EQ(UniScrs::GetAnimOrder(&plain), 0);
}

}  // namespace
}  // namespace holdout
