// The main menu as it ships: the rate-us window of the third start, the Settings button and the
// link button, worked with the pointer and with the keys; what the browser build shows instead.

#include "menus/RateUsScr.h"
#include "platform/engine/PlatformInfo.h"
#include "platform/engine/RecordingLinkOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

// GoogleTest builds a new fixture for each test, so the stored run count, the language and the
// opener do not carry over from one test to the next. Within a test OpenMenu may be called again
// to start the game over.
struct ShippedMainMenuTest : ::testing::Test, MenuTestWorld {
    ShippedMainMenuTest() : MenuTestWorld(Data::Shipped) {}

    // GTEST_SKIP here leaves SetUp and keeps the test body from running, so missing art gives a
    // skipped test instead of a row of failed lookups.
    void SetUp() override {
        if (!GeneratedArtPresent()) GTEST_SKIP() << "the shipped scenes name the generated art: build gen_art first";
    }
    /// Opens the main menu on the given start of the game.
    void OpenMenu(int run, engine::PlatformKind kind = engine::PlatformKind::Desktop) {
        // The count goes into the store before the restart, and the services are set after the
        // restart but before the scene opens, so the menu's scripts can find both when they start.
        store->SetInt("CountRuns", run);
        Restart();
        world->SetService(std::make_shared<engine::PlatformInfo>(kind));
        // A new opener each time makes opened() count from zero; the language loop below relies on
        // this when it expects exactly one link per pass.
        opener = std::make_shared<engine::RecordingLinkOpener>();
        world->SetService<engine::LinkOpener>(opener);
        Open("Main_level");
    }
    bool Up() const { return world->Find("RateUsWindow") != nullptr; }
    // Gives one letter per star from Star1 to Star5, F for the sprite IconStar and E for another
    // sprite, so a choice of four reads "FFFFE".
    std::string Stars() const {
        std::string out;
        for (int n = 1; n <= 5; ++n) {
            out += At("Star" + std::to_string(n)).GetComponent<ui::Image>()->sprite.name == "IconStar" ? 'F' : 'E';
        }
        return out;
    }

    std::shared_ptr<engine::RecordingLinkOpener> opener;
};

TEST_F(ShippedMainMenuTest, TheRateUsWindowShowsOnTheThirdStartAndFiveStarsOpenTheGamesPage) {
    // Run 2 must not show the window and run 3 must; the later tests open on run 5 and expect it
    // gone again, so it belongs to the third start and not to all later ones.
    OpenMenu(2);
    EXPECT_FALSE(Up());
    OpenMenu(3);
    ASSERT_TRUE(Up());
    // The window keeps the pointer off the menu behind it.
    ASSERT_TRUE(Press("PlayBt"));
    // Two frames are what the same press needs to reach Levels_level in the storage test below, so
    // still being on Main_level shows that the window stopped the click.
    Frames(2);
    EXPECT_EQ(world->activeSceneName(), "Main_level");
    Frames(40);  // the window takes clicks after its first half second

    ASSERT_TRUE(Press("Star4"));
    EXPECT_EQ(Stars(), "FFFFE");
    // Going from four stars down to two shows that a new choice replaces the old one instead of
    // only adding stars.
    keys->TapKey(input::Key::Num2);
    Frames(1);
    EXPECT_EQ(Stars(), "FFEEE") << "the number keys choose stars";
    keys->TapKey(input::Key::Num5);
    Frames(1);
    EXPECT_EQ(Stars(), "FFFFF");
    ASSERT_TRUE(Press("OkBt"));
    Frames(1);
    EXPECT_FALSE(Up());
    // Fatal, because the next line reads element 0. The exact size also shows that one press of
    // OkBt opens one link.
    ASSERT_EQ(opener->opened().size(), 1u);
    EXPECT_TRUE(engine::LinkOpener::IsWebAddress(opener->opened()[0]));
}

TEST_F(ShippedMainMenuTest, LaterClosesTheRateUsWindowAndThePadWorksInItAlone) {
    OpenMenu(3);
    Frames(40);  // the window takes clicks after its first half second
    keys->TapButton("Fire1");  // shows the focus, in the window
    Frames(1);
    // The axis is held for one frame and then released, so the focus moves a single step. From the
    // first star that is Star2, and the second Fire1 chooses it, which gives Number 2.
    keys->SetAxis("Horizontal1", 1);  // to the next star
    Frames(1);
    keys->SetAxis("Horizontal1", 0);
    keys->TapButton("Fire1");
    Frames(1);
    EXPECT_EQ(At("RateUsWindow").GetComponent<RateUsScr>()->Number, 2);
    ASSERT_TRUE(Press("LaterBt"));
    Frames(1);
    EXPECT_FALSE(Up());
    EXPECT_TRUE(opener->opened().empty());
    EXPECT_EQ(world->activeSceneName(), "Main_level");
}

TEST_F(ShippedMainMenuTest, TheSettingsAndTheWebsiteButtonWorkInBothLanguages) {
    for (const char* lang : {"en", "ru"}) {
        // Set before the menu opens, so that the labels checked below belong to this language.
        language = lang;
        OpenMenu(5);
        EXPECT_FALSE(Up());
        // Each problem becomes its own non-fatal failure, so one run lists them all. The argument
        // is 5 here and 4 in the browser tests, where ExitBt is absent.
        for (const std::string& problem : ButtonLayoutProblems(5)) ADD_FAILURE() << lang << ": " << problem;
        for (const char* label : {"SettingsBtTx", "WebsiteBtTx"}) {
            EXPECT_FALSE(At(label).GetComponent<ui::Text>()->text.empty()) << lang << " " << label;
        }
        EXPECT_EQ(world->Find("WebHintTx"), nullptr) << "the desktop game is not a browser";
        EXPECT_NE(world->Find("ExitBt"), nullptr);

        ASSERT_TRUE(Press("SettingsBt"));
        Frames(1);
        // The window is found under the name of its template with "(Clone)" added, so the check
        // sees the copy made by the press.
        ASSERT_NE(world->Find("SettingsWindow(Clone)"), nullptr);
        ASSERT_TRUE(Press("BackBt"));
        Frames(1);
        EXPECT_EQ(world->Find("SettingsWindow(Clone)"), nullptr);

        ASSERT_TRUE(Press("WebsiteBt"));
        ASSERT_EQ(opener->opened().size(), 1u);
        EXPECT_TRUE(engine::LinkOpener::IsWebAddress(opener->opened()[0]));
    }
}

TEST_F(ShippedMainMenuTest, TheBrowserBuildHasNoExitButtonAndShowsTheKeys) {
    OpenMenu(5, engine::PlatformKind::WebBrowser);
    EXPECT_EQ(world->Find("ExitBt"), nullptr) << "a page cannot quit";
    EXPECT_NE(world->Find("ReplaysBt"), nullptr) << "the page's frame loop plays the replays too";
    ASSERT_NE(world->Find("WebHintTx"), nullptr);
    EXPECT_FALSE(At("WebHintTx").GetComponent<ui::Text>()->text.empty());
    for (const std::string& problem : ButtonLayoutProblems(4)) ADD_FAILURE() << problem;
}

// Both platforms are opened in each language, the desktop first, so the same button is seen
// enabled without a reason and then disabled with one.
TEST_F(ShippedMainMenuTest, InTheBrowserTheTwoDeviceButtonSaysWhyItIsNotOffered) {
    std::string reasons;
    for (const char* lang : {"en", "ru"}) {
        language = lang;
        OpenMenu(5);
        EXPECT_EQ(world->Find("TwoDeviceWhyTx"), nullptr) << lang << ": the desktop game offers the link";
        EXPECT_TRUE(At("TwoDeviceBt").GetComponent<ui::Button>()->interactable) << lang;

        OpenMenu(5, engine::PlatformKind::WebBrowser);
        EXPECT_FALSE(At("TwoDeviceBt").GetComponent<ui::Button>()->interactable) << lang;
        const std::string why = At("TwoDeviceWhyTx").GetComponent<ui::Text>()->text;
        EXPECT_FALSE(why.empty()) << lang;
        reasons += why + "|";
        for (const std::string& problem : ButtonLayoutProblems(4)) ADD_FAILURE() << lang << ": " << problem;
        // Press succeeds even on a button that is not interactable, so its result does not tell
        // whether the click ran. The scene name two frames later does.
        ASSERT_TRUE(Press("TwoDeviceBt"));
        Frames(2);
        EXPECT_EQ(world->activeSceneName(), "Main_level") << lang;
    }
    // The texts are joined as "English|Russian|", so position 0 means that the English one comes
    // first and starts with these words.
    EXPECT_EQ(reasons.find("Not in the browser"), 0u) << reasons;
    // 0xD0 is the UTF-8 lead byte of U+0400 to U+043F, which holds all Russian capitals. Finding
    // it right after the separator shows that the second text starts in Cyrillic.
    EXPECT_NE(reasons.find("|\xD0"), std::string::npos) << "the Russian line is in Cyrillic: " << reasons;
}

TEST_F(ShippedMainMenuTest, InTheBrowserARefusedStorageShowsOneLineOnTheMenuWhileSavesFail) {
    // The line counts as shown only if the object is found, has an enabled Text and that text has
    // content; a missing object gives false instead of a crash.
    const auto noticeShown = [this] {
        engine::GameObject* line = world->Find("SavesNoticeTx");
        const ui::Text* text = line != nullptr ? line->GetComponent<ui::Text>() : nullptr;
        return text != nullptr && text->enabled() && !text->text.empty();
    };
    // The save has to fail before the menu opens, since the menu is expected to show the notice
    // for a failure that has already happened.
    store->setSaveFailure("the browser refused its storage");
    ASSERT_FALSE(store->Save());
    OpenMenu(5);
    EXPECT_FALSE(noticeShown()) << "the desktop game logs a failed save";

    for (const char* lang : {"en", "ru"}) {
        language = lang;
        store->setSaveFailure("the browser refused its storage");
        ASSERT_FALSE(store->Save());
        OpenMenu(5, engine::PlatformKind::WebBrowser);
        Frames(1);
        EXPECT_TRUE(noticeShown()) << lang;
        ASSERT_TRUE(Press("PlayBt")) << "the game plays on";
        Frames(2);
        EXPECT_EQ(world->activeSceneName(), "Levels_level") << lang;
    }

    // Once saving works again the line goes, without a restart.
    store->setSaveFailure("the browser refused its storage");
    ASSERT_FALSE(store->Save());
    OpenMenu(5, engine::PlatformKind::WebBrowser);
    Frames(1);
    ASSERT_TRUE(noticeShown());
    // The menu is not opened again between the good save and the check, so the line has to follow
    // the state of the store while the menu runs.
    store->setSaveFailure("");
    ASSERT_TRUE(store->Save());
    Frames(1);
    EXPECT_FALSE(noticeShown());
}

}  // namespace
}  // namespace holdout
