// The banner as a wave starts and as it is beaten, in both languages, on a shipped level.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "hud/WaveBannerScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Graphic.h"
#include "waves/GameManagerScr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Boots the main level, writes the player count and language into GeneralObj, and only then loads
// the game level, so the level starts with both already set. The director and the banner sit on
// the same GameManager object. Either pointer may stay null when its component is absent, so a
// test should assert them before use.
struct BannerLevel {
    explicit BannerLevel(const std::string& language) : game("Main_level") {
        game.Frames(1);
        general().PlayersCount = 1;
        general().SetLanguage(language);
        game.world().LoadScene("Game_level");
        game.Frames(2);
        director = game.world().Find("GameManager")->GetComponent<holdout::GameManagerScr>();
        banner = game.world().Find("GameManager")->GetComponent<holdout::WaveBannerScr>();
    }
    holdout::GeneralScr& general() { return *game.world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>(); }
    // The cast cuts the fraction off and the added one carries the run past the asked time. With a
    // step of 0.02 s, 2 seconds would give about 101 frames, and even a zero time gives one.
    int FramesFor(float seconds) { return static_cast<int>(seconds / game.world().clock().fixedDeltaTime()) + 1; }
    /// Runs until the first wave is under way.
    void ToFirstWave() {
        // The ten-second cap ends the loop even if the clock never runs down, so a caller that
        // relies on the wave must check TimeToWave itself. The loop stops on reaching zero, and
        // callers run one more frame for the banner to react.
        for (int i = 0; i < FramesFor(10) && director->TimeToWave > 0; ++i) game.Frames(1);
    }
    float BannerAlpha() const {
        const engine::GameObject* b = banner->banner();
        const auto* g = b != nullptr ? b->GetComponentInChildren<ui::Graphic>(true) : nullptr;
        // Returns -1 when there is no banner or no graphic in it. A caller can thus tell a missing
        // banner from a fully transparent one, whose alpha is 0.
        return g != nullptr ? g->color.a : -1;
    }

    gametest::GameFixture game;
    holdout::GameManagerScr* director = nullptr;
    holdout::WaveBannerScr* banner = nullptr;
};

TEST(WaveBanner, AWaveStartAndItsEndAreAnnouncedInTheGamesLanguage) {
    struct Case {
        const char* language;
        const char* start;
        const char* cleared;
        const char* next;
    };
    for (const Case c : {Case{"en", "Wave 1", "Wave cleared", "Wave 2"}, Case{"ru", "Волна 1", "Волна отбита", "Волна 2"}}) {
        SCOPED_TRACE(c.language);
        BannerLevel level(c.language);
        ASSERT_NE(level.director, nullptr);
        ASSERT_NE(level.banner, nullptr) << "every level has its banner beside the wave director";
        EXPECT_EQ(level.banner->banner(), nullptr) << "nothing before the first wave";
        level.ToFirstWave();
        ASSERT_LE(level.director->TimeToWave, 0);
        level.game.Frames(1);
        EXPECT_EQ(level.banner->bannerText(), c.start);

        // A wave's end as the director (or, on the other device, the receiver) writes it: the clock runs again.
        level.game.Frames(level.FramesFor(2));
        // Both fields change with no frame between them, so the banner sees the new number and the
        // running clock together. The next frame must still announce the end of the old wave,
        // although CurrentWave already says 2.
        level.director->CurrentWave = 2;
        level.director->TimeToWave = 5;
        level.game.Frames(1);
        EXPECT_EQ(level.banner->bannerText(), c.cleared);
        // Only one frame has passed since the "cleared" banner appeared, so it is still up when
        // the second wave starts. That makes the count below a check that it was replaced and not
        // joined by another.
        level.director->TimeToWave = 0;
        level.game.Frames(1);
        EXPECT_EQ(level.banner->bannerText(), c.next) << "a new banner takes the old one's place";
        EXPECT_EQ(level.game.world().CountObjectsNamed("WaveBanner(Clone)"), 1);
    }
}

TEST(WaveBanner, FadesInStaysAndIsGoneWithinItsTime) {
    BannerLevel level("en");
    level.ToFirstWave();
    level.game.Frames(1);
    ASSERT_NE(level.banner->banner(), nullptr);
    const float shown = level.BannerAlpha();
    // Rules out the -1 that BannerAlpha gives for a missing graphic, which would otherwise pass
    // the upper bound below.
    EXPECT_GE(shown, 0);
    EXPECT_LT(shown, 0.3f) << "it fades in";
    level.game.Frames(level.FramesFor(level.banner->ShowSeconds / 2));
    EXPECT_GT(level.BannerAlpha(), shown) << "then stands";
    // Each half is rounded up by a frame, so the two runs together go past ShowSeconds and the
    // banner must have been removed by now.
    level.game.Frames(level.FramesFor(level.banner->ShowSeconds / 2));
    EXPECT_EQ(level.banner->banner(), nullptr) << "and is gone, leaving the road clear";
    EXPECT_EQ(level.game.world().CountObjectsNamed("WaveBanner(Clone)"), 0);
}

TEST(WaveBanner, AWindowOverTheLevelCoversIt) {
    BannerLevel level("en");
    auto keys = std::make_shared<input::ScriptedInput>();
    level.game.world().service<input::InputSystem>()->AddSource(keys);
    // The tap goes in before any further frame runs, so the window is open by the time the clock
    // reaches zero.
    keys->TapButton("ConstructShop");  // the construction window; the wave clock runs on behind it
    level.ToFirstWave();
    level.game.Frames(1);
    ASSERT_NE(level.banner->banner(), nullptr) << "the wave began behind the window";
    // The banner object exists but is inactive in the hierarchy: the window hides it without
    // cancelling the announcement, which is why it can return afterwards.
    EXPECT_FALSE(level.banner->banner()->activeInHierarchy()) << "no banner over the window";
    // The same button closes the window. Only a few frames have passed since the wave began, so
    // the banner's own time has not run out yet.
    keys->TapButton("ConstructShop");
    level.game.Frames(2);
    ASSERT_NE(level.banner->banner(), nullptr);
    EXPECT_TRUE(level.banner->banner()->activeInHierarchy()) << "shown again once the window is closed";
}

}  // namespace
