/*
 * Clicks through the replays window in a running game world whose replay library is a fake. The
 * fake hands over a fixed list and records the indices it is told to play, so a test can compare
 * what the window shows with what it asks for. Each test registers the library before it opens the
 * window, and runs a frame after opening, paging or closing before it looks for objects again.
 */
#include "core/ReplayLibrary.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace {

/// Lists what it is given and notes what it was asked to play.
class ListedReplays final : public holdout::ReplayLibrary {
public:
    std::vector<Entry> entries;
    std::vector<std::size_t> played;

    std::vector<Entry> List() override { return entries; }
    bool Play(std::size_t index) override {
        // The index is noted before the range check, so a request past the end is still recorded.
        played.push_back(index);
        return index < entries.size();
    }
};

std::string TextOf(engine::World& world, const std::string& name) {
    engine::GameObject* o = world.Find(name);
    auto* t = o != nullptr ? o->GetComponentInChildren<ui::Text>(true) : nullptr;
    return t != nullptr ? t->text : std::string("<none>");
}

bool Shown(engine::World& world, const std::string& name) { return world.Find(name) != nullptr; }

}  // namespace

TEST(ReplaysMenu, ListsTheReplaysAPageAtATimeAndPlaysTheChosenOne) {
    gametest::GameFixture game;
    auto library = std::make_shared<ListedReplays>();
    for (int i = 0; i < 8; ++i) {
        library->entries.push_back({1'766'000'000 - i * 3600, i == 0 ? "Game_level2" : "Game_level", i == 0 ? 2 : 1,
                                    i == 0 ? "win" : "left", 257.05});
    }
    game.world().SetService<holdout::ReplayLibrary>(library);
    game.Frames(1);  // the buttons are wired at their start
    ASSERT_TRUE(game.Click("ReplaysBt"));
    game.Frames(1);
    ASSERT_TRUE(Shown(game.world(), "ReplaysWindow"));
    const std::string first = TextOf(game.world(), "ReplayRow1");
    // Row 1 is entry 0, the only win with two players. Its 257.05 seconds read 4:17, as 4 * 60 +
    // 17 = 257.
    for (const char* part : {"Gas Station", "Players: 2", "Won", "4:17"}) {
        EXPECT_NE(first.find(part), std::string::npos) << part << " in " << first;
    }
    EXPECT_NE(TextOf(game.world(), "ReplayRow2").find("Left"), std::string::npos);
    for (int row = 1; row <= 6; ++row) EXPECT_TRUE(Shown(game.world(), "ReplayRow" + std::to_string(row))) << row;
    EXPECT_EQ(TextOf(game.world(), "PageTx"), "1 / 2");
    EXPECT_FALSE(Shown(game.world(), "PrevBt"));

    ASSERT_TRUE(game.Click("NextBt"));
    game.Frames(1);
    EXPECT_EQ(TextOf(game.world(), "PageTx"), "2 / 2");
    EXPECT_TRUE(Shown(game.world(), "ReplayRow2"));
    EXPECT_FALSE(Shown(game.world(), "ReplayRow3"));
    EXPECT_FALSE(Shown(game.world(), "NextBt"));
    EXPECT_TRUE(Shown(game.world(), "PrevBt"));
    ASSERT_TRUE(game.Click("ReplayRow2"));
    // Six rows fill a page, so row 2 of page 2 is index 6 + 1 = 7. Comparing the whole vector also
    // rules out plays started by the earlier clicks.
    EXPECT_EQ(library->played, std::vector<std::size_t>{7});

    ASSERT_TRUE(game.Click("BackBt"));
    game.Frames(1);
    EXPECT_FALSE(Shown(game.world(), "ReplaysWindow"));
}

TEST(ReplaysMenu, SaysWhenThereAreNoReplaysYet) {
    gametest::GameFixture game;
    game.world().SetService<holdout::ReplayLibrary>(std::make_shared<ListedReplays>());
    game.Frames(1);
    ASSERT_TRUE(game.Click("ReplaysBt"));
    game.Frames(1);
    EXPECT_NE(TextOf(game.world(), "PageTx").find("No replays yet"), std::string::npos);
    EXPECT_FALSE(Shown(game.world(), "ReplayRow1"));
}
