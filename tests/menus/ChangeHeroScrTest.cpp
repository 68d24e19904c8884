/*
 * Checks how two portraits choose among three heroes without letting two players hold the same
 * one. Hero numbers run from 1 to 3 and live in the controller as CurrentHero1 and CurrentHero2,
 * while the looks are counted from 0, so hero 3 appears as "Look2". Each case restarts the world,
 * opens the scene with given numbers, and then reads both the controller and the picture, since a
 * change has to reach both.
 */
#include "menus/ChangeHeroScr.h"

#include "platform/skeleton/SkeletonGraphic.h"
#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

/// The two-portrait chooser over three looks "Look0" … "Look2".
struct ChangeHeroScrTest : ::testing::Test, MenuTestWorld {
    ChangeHeroScrTest() : MenuTestWorld(Data::InMemory) {}

    // The start heroes go in as fields of the controller's scene data, so they are set before the
    // portraits start and the start rule can act on them.
    void Open(bool twoPlayers, int hero1, int hero2) {
        PutScene("Levels_level",
                 GeneralObject(std::string(R"(, "HeroesScins": ["Look0", "Look1", "Look2"], "isTwoPlayers": )") +
                               (twoPlayers ? "true" : "false") + R"(, "CurrentHero1": )" + std::to_string(hero1) +
                               R"(, "CurrentHero2": )" + std::to_string(hero2)) +
                     R"(, {"name": "GBtObj", "components": [{"type": "GBtScr"}]},
            {"name": "Portrait1", "components": [{"type": "SkeletonGraphic"}, {"type": "ChangeHeroScr", "PlayerNumber": 1}]},
            {"name": "Portrait2", "components": [{"type": "SkeletonGraphic"}, {"type": "ChangeHeroScr", "PlayerNumber": 2}]})");
        // The qualifier is needed because the Open above hides the one of the base.
        MenuTestWorld::Open("Levels_level");
    }
    ChangeHeroScr& chooser(int n) const { return *At("Portrait" + std::to_string(n)).GetComponent<ChangeHeroScr>(); }
    std::string Look(int n) const {
        return At("Portrait" + std::to_string(n)).GetComponent<skeleton::SkeletonGraphic>()->skeletonDataAsset.name;
    }
};

TEST_F(ChangeHeroScrTest, TheArrowsStepEachPlayerPastTheOthersHero) {
    struct Case {
        bool twoPlayers;
        int hero1, hero2;
        const char* arrow;  // Left on portrait 1, Right on portrait 2
        int to1, to2;
    };
    const Case cases[] = {
        {true, 1, 3, "Right", 1, 2},  // 4 wraps to 1, which is player 1's: 2
        {true, 1, 2, "Left", 3, 2},   // 0 wraps to 3, which is free
        {true, 3, 2, "Left", 1, 2},   // 2 is player 2's: skipped to 1
        {true, 2, 1, "Left", 3, 1},   // 1 is taken, 0 wraps to 3
        {true, 3, 2, "Right", 3, 1},  // 3 is taken, 4 wraps to 1
        {false, 3, 2, "Right", 1, 2}, // one player: both arrows step player 1
        {false, 1, 2, "Left", 3, 2},
        {false, 2, 2, "Left", 1, 2},  // the other slot does not count
    };
    for (const Case& c : cases) {
        Restart();
        Open(c.twoPlayers, c.hero1, c.hero2);
        audio->ClearLog();
        const bool left = std::string(c.arrow) == "Left";
        // Portrait 1 is tried only with ChangeLeft and portrait 2 only with ChangeRight; with one
        // player, the second portrait's arrow has to move hero 1.
        ASSERT_TRUE(chooser(left ? 1 : 2).Call(left ? "ChangeLeft" : "ChangeRight"));
        const std::string what = std::string(c.arrow) + " from " + std::to_string(c.hero1) + "/" + std::to_string(c.hero2);
        EXPECT_EQ(general().CurrentHero1, c.to1) << what;
        EXPECT_EQ(general().CurrentHero2, c.to2) << what;
        // The pressed portrait shows the hero its arrow moved.
        const int shown = left || !c.twoPlayers ? c.to1 : c.to2;
        EXPECT_EQ(Look(left ? 1 : 2), "Look" + std::to_string(shown - 1)) << what;
        const auto clicks = Heard(25);
        ASSERT_EQ(clicks.size(), 1u) << what;
        EXPECT_TRUE(clicks[0].keep);
    }
}

TEST_F(ChangeHeroScrTest, OnStartEachPortraitShowsItsPlayerAndTwoPlayersNeverShareAHero) {
    struct Case {
        bool twoPlayers;
        int hero1, hero2;
        int shown1, shown2;
    };
    // On a clash player 1 gives way by stepping down: 2/2 becomes 1/2, and 1/1 wraps through 0 to
    // 3/1. With one player 2/2 stays, as the second slot is not in play.
    const Case cases[] = {{true, 2, 3, 2, 3}, {true, 2, 2, 1, 2}, {true, 1, 1, 3, 1}, {false, 2, 2, 2, 2}};
    for (const Case& c : cases) {
        Restart();
        Open(c.twoPlayers, c.hero1, c.hero2);
        EXPECT_EQ(general().CurrentHero1, c.shown1) << c.hero1 << "/" << c.hero2;
        EXPECT_EQ(Look(1), "Look" + std::to_string(c.shown1 - 1));
        EXPECT_EQ(Look(2), "Look" + std::to_string(c.shown2 - 1));
    }
}

}  // namespace
}  // namespace holdout
