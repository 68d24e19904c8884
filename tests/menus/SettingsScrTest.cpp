// The Settings window as it ships, over the main menu: languages, volumes, keys, by pointer and keys.

#include "core/Settings.h"
#include "menus/MenuNavigatorScr.h"
#include "menus/SettingsScr.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardInput.h"
#include "platform/engine/DisplayControl.h"
#include "platform/input/PadSeats.h"
#include "platform/ui/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace holdout {
namespace {

using input::PlayerAction;
using input::scancode::Letter;
using menutest::MenuTestWorld;

/// Two pads, as the window's controllers report them.
class TwoPads : public input::PadSeats {
public:
    // Move rewrites the player numbers and leaves the pads where they lie in this vector, so the
    // sort in pads() is what brings them into player order.
    std::vector<Pad> seated = {{1, "Pad Alpha", "aaaa"}, {2, "Pad Beta", "bbbb"}};
    std::vector<Pad> pads() const override {
        std::vector<Pad> out = seated;
        std::sort(out.begin(), out.end(), [](const Pad& a, const Pad& b) { return a.player < b.player; });
        return out;
    }
    // The pads of the two players change places in one pass. Move(1, 2) gives Alpha 2 and Beta 1.
    // The else is needed: without it a pad just moved from `to` to `from` would match the second
    // test and go straight back. If nobody sits at `to`, the pad simply takes that place.
    void Move(int from, int to) override {
        for (Pad& p : seated) {
            if (p.player == to) p.player = from;
            else if (p.player == from) p.player = to;
        }
    }
    // The order is dropped here; the pad test reads what was kept from the settings instead.
    void SetPreferredOrder(std::vector<std::string>) override {}
};

/// A display that changes mode when the test says, as a browser enters full screen a frame after it was asked,
/// or leaves it on its own Escape.
class LateDisplay : public engine::DisplayControl {
public:
    bool shown = false;
    // Empty until SetFullscreen is called, so a test can tell "nothing asked" from "asked for the
    // window".
    std::optional<bool> asked;
    bool fullscreen() const override { return shown; }
    // Only records the request. fullscreen() keeps its old answer until the test changes `shown`,
    // which is the delay the display test is about.
    void SetFullscreen(bool on) override { asked = on; }
};

// Runs the shipped scenes with real settings and a real keyboard source. googletest builds a new
// fixture for each test, so keys, volumes or a language changed in one test do not reach the next;
// within a test both objects live on through a second OpenSettings.
struct SettingsScrTest : ::testing::Test, MenuTestWorld {
    SettingsScrTest() : MenuTestWorld(Data::Shipped) {}

    // A skip in SetUp also keeps the test body from running, so a build without the art reports
    // skipped tests rather than a row of failures.
    void SetUp() override {
        if (!GeneratedArtPresent()) GTEST_SKIP() << "the shipped scenes name the generated art: build gen_art first";
    }
    /// The main menu with the Settings window open on it.
    void OpenSettings() {
        Restart();
        // The settings are registered before the scene opens, so its scripts can find them from
        // their first frame. The helper returns void because the ASSERT_ macros require it.
        world->SetService(settings);
        Open("Main_level");
        world->service<input::InputSystem>()->AddSource(keyboard);
        ASSERT_TRUE(Press("SettingsBt"));
        Frames(1);
        ASSERT_NE(window(), nullptr);
    }
    // Looks the window up afresh on each call instead of keeping a pointer, so null means it is
    // closed; the tests use this to tell an Escape that cancels from one that goes back.
    SettingsScr* window() const {
        engine::GameObject* o = world->Find("SettingsWindow(Clone)");
        return o != nullptr ? o->GetComponent<SettingsScr>() : nullptr;
    }
    std::string TextOf(const std::string& name) const { return At(name).GetComponent<ui::Text>()->text; }
    // Both the press and the release come before the frame, so the game must notice a key that is
    // already up again when the frame runs.
    void Tap(input::Scancode code) {
        keyboard->Press(code);
        keyboard->Release(code);
        Frames(1);
    }
    /// What is wrong with the window's active buttons: one leaving the window, or two overlapping.
    std::vector<std::string> LayoutProblems() const {
        std::vector<std::pair<std::string, ui::Rect>> boxes;
        // CanvasBounds gives the window and its buttons in the same canvas coordinates, so their
        // edges can be compared directly however deep a button is nested.
        const ui::Rect frame = world->Find("SettingsWindow(Clone)")->GetComponent<ui::RectTransform>()->CanvasBounds();
        for (ui::Button* b : world->Find("SettingsWindow(Clone)")->GetComponentsInChildren<ui::Button>(false)) {
            boxes.emplace_back(b->gameObject().name(), b->gameObject().GetComponent<ui::RectTransform>()->CanvasBounds());
        }
        std::vector<std::string> problems;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const ui::Rect& a = boxes[i].second;
            // The comparisons are strict: a button flush with the window's edge still fits.
            if (a.min.x < frame.min.x || a.max.x > frame.max.x || a.min.y < frame.min.y || a.max.y > frame.max.y) {
                problems.push_back(boxes[i].first + " leaves the window");
            }
            // Starting at i + 1 checks each pair once and never a button against itself: four
            // buttons give six pairs.
            for (std::size_t k = i + 1; k < boxes.size(); ++k) {
                if (a.Overlaps(boxes[k].second)) problems.push_back(boxes[i].first + " overlaps " + boxes[k].first);
            }
        }
        return problems;
    }

    // Must stay declared before `keyboard`, whose initializer reads the bindings from it; members
    // are initialised in the order of declaration.
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<input::KeyboardInput> keyboard = std::make_shared<input::KeyboardInput>(settings->bindings());
};

TEST_F(SettingsScrTest, ChangingTheLanguageShowsEveryTextOfTheSceneInIt) {
    OpenSettings();
    EXPECT_EQ(TextOf("PlayBtTx"), "Play");
    ASSERT_TRUE(Press("Lang_ru"));
    Frames(1);
    EXPECT_EQ(TextOf("PlayBtTx"), "Играть") << "the menu behind the window";
    EXPECT_EQ(TextOf("SettingsBtTx"), "Настройки");
    EXPECT_EQ(TextOf("Tab0Tx"), "Общие") << "the window itself";
    // The choice has to arrive in two places: the language the game is using now and the value
    // held in the settings.
    EXPECT_EQ(general().lang_os, "ru");
    EXPECT_EQ(settings->values().language, "ru");
    // There is no Frames call between this press and the checks, unlike the switch to Russian
    // above, so the texts are expected to be back in English as soon as the press is handled.
    ASSERT_TRUE(Press("Lang_en"));
    EXPECT_EQ(TextOf("PlayBtTx"), "Play");
    EXPECT_EQ(TextOf("Tab0Tx"), "General");
}

// Follows the keys through a chain of swaps, each step building on the one before. Fire and Shop
// of player 1 start as Space and Q, and Fire of player 2 as Right Ctrl. First Q goes to player 1's
// Fire and Space to Shop, then Q goes to player 2's Fire and Right Ctrl to player 1's Fire.
TEST_F(SettingsScrTest, AChosenKeyIsTakenAConflictSwappedAndEscapeCancels) {
    OpenSettings();
    ASSERT_TRUE(Press("Tab1"));
    ASSERT_TRUE(Press(SettingsScr::KeyButtonName(1, PlayerAction::Fire)));
    EXPECT_TRUE(window()->waitingForKey());
    EXPECT_EQ(TextOf("Key1_FireTx"), "…");
    Frames(3);
    EXPECT_TRUE(window()->waitingForKey()) << "it waits as long as it takes";

    Tap(Letter('Q'));  // player 1's Shop key
    EXPECT_FALSE(window()->waitingForKey());
    EXPECT_EQ(settings->bindings()->key(1, PlayerAction::Fire), Letter('Q'));
    // The action that loses its key gets the one the other action gave up, so Shop is not left
    // without a key.
    EXPECT_EQ(settings->bindings()->key(1, PlayerAction::Shop), input::scancode::kSpace);
    EXPECT_EQ(TextOf("Key1_FireTx"), "Q");
    EXPECT_EQ(TextOf("Key1_ShopTx"), "Space");
    EXPECT_EQ(TextOf("MessageTx"), "Q was the key of \"Shop\" (player 1), which has Space now");

    // Player 2 takes player 1's new key: the swap crosses players.
    ASSERT_TRUE(Press("Tab2"));
    ASSERT_TRUE(Press(SettingsScr::KeyButtonName(2, PlayerAction::Fire)));
    Tap(Letter('Q'));
    EXPECT_EQ(settings->bindings()->key(2, PlayerAction::Fire), Letter('Q'));
    EXPECT_EQ(settings->bindings()->key(1, PlayerAction::Fire), input::scancode::kRightControl);

    ASSERT_TRUE(Press(SettingsScr::KeyButtonName(2, PlayerAction::Fire)));
    // While a key is awaited, Escape ends the waiting and is neither bound nor passed on as "go
    // back". The binding stays Q from the step before.
    Tap(input::scancode::kEscape);
    EXPECT_FALSE(window()->waitingForKey());
    EXPECT_EQ(settings->bindings()->key(2, PlayerAction::Fire), Letter('Q'));
    EXPECT_EQ(TextOf("MessageTx"), "Nothing changed");
    EXPECT_NE(window(), nullptr) << "Escape cancelled the choice, not the window";

    ASSERT_TRUE(Press(SettingsScr::KeyButtonName(2, PlayerAction::Fire)));
    // Unlike Q, which belonged to a player and could be swapped, B is refused outright, and the
    // message has to say why.
    Tap(Letter('B'));
    EXPECT_EQ(settings->bindings()->key(2, PlayerAction::Fire), Letter('Q')) << "B is the construction window's";
    EXPECT_EQ(TextOf("MessageTx"), "B is kept for the game (pause, interface, full screen, construction window)");

    // The reset undoes the swaps of both players. Player 2's page is still open, so its label
    // shows the default again.
    ASSERT_TRUE(Press("DefaultsBt"));
    EXPECT_TRUE(settings->bindings()->isDefault());
    EXPECT_EQ(TextOf("Key2_FireTx"), "Right Ctrl");
}

// Goes through the window with the keyboard alone. The moves made are one step right, to the
// second tab, and one step down, to a key button of player 1.
TEST_F(SettingsScrTest, TheKeysChooseAKeyAndTheFirePressIsNotTheKeyChosen) {
    OpenSettings();
    // Space shows the focus on the first tab; right, right, down reaches player 2's first key.
    Tap(input::scancode::kSpace);
    Tap(input::scancode::kSpace);  // presses the first tab
    // A direction is held over a whole frame and then released for another, while Tap lets go
    // before the frame runs.
    keyboard->Press(Letter('D'));
    Frames(1);
    keyboard->Release(Letter('D'));
    Frames(1);
    Tap(input::scancode::kSpace);  // the second tab: player 1's keys
    ASSERT_EQ(window()->page(), SettingsScr::Page::Keys1);
    keyboard->Press(Letter('S'));
    Frames(1);
    keyboard->Release(Letter('S'));
    Frames(1);
    auto* navigator = world->Find("SettingsWindow(Clone)")->GetComponent<MenuNavigatorScr>();
    ASSERT_NE(navigator->focused(), nullptr);
    // The name is read from the focus rather than fixed here, so the order of the actions on the
    // page may change. It is kept because the button's label has the same name with "Tx" added.
    const std::string focused = navigator->focused()->name();
    // rfind from position 0 can match only at the very start, so this asks whether the name begins
    // with "Key1_".
    ASSERT_EQ(focused.rfind("Key1_", 0), 0u) << focused;
    // Space is both the press that opens the choice and a key that could be chosen. If the window
    // read the same press twice, the waiting would already be over at the next check.
    Tap(input::scancode::kSpace);  // chooses that key
    ASSERT_TRUE(window()->waitingForKey()) << "the press that chose it is not taken";
    Tap(Letter('M'));
    EXPECT_FALSE(window()->waitingForKey());
    EXPECT_EQ(TextOf(focused + "Tx"), "M");

    // With no choice pending, the same Escape that cancelled one in the test above closes the
    // window.
    Tap(input::scancode::kEscape);
    EXPECT_EQ(window(), nullptr) << "Escape goes back";
    Frames(1);
    EXPECT_TRUE(world->Find("Canvas")->GetComponent<MenuNavigatorScr>()->enabled()) << "the menu's keys again";
}

TEST_F(SettingsScrTest, VolumesZeroAndFullReachTheAudioManager) {
    OpenSettings();
    // Effects move in steps of 10 (one press up from 0 gives 0.1 below). With such steps ten
    // presses come down even from 100, and the last two must leave the value at 0 instead of going
    // below it.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(Press("MusicDown"));
    EXPECT_EQ(settings->values().musicVolume, 0);
    EXPECT_EQ(audio->ChannelVolume(audio::AudioChannel::Music), 0.0f);
    EXPECT_EQ(TextOf("MusicValueTx"), "0 %");
    // The channel volume is checked right after the press, but the playing music only after a
    // frame has run.
    Frames(1);
    EXPECT_EQ(audio->playingCount(audio::AudioChannel::Music), 0u) << "no music at 0";
    ASSERT_TRUE(Press("MusicStep100"));
    EXPECT_EQ(audio->ChannelVolume(audio::AudioChannel::Music), 1.0f);
    Frames(1);
    // Exactly one: the music has to come back, and without a second copy over the first.
    EXPECT_EQ(audio->playingCount(audio::AudioChannel::Music), 1u);

    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Press("EffectsDown"));
    EXPECT_EQ(audio->ChannelVolume(audio::AudioChannel::Sound), 0.0f);
    EXPECT_FALSE(general().isSound) << "effects at 0 are the sound off";
    // Empties the log, so that plays() can hold only what PlaySound adds; with the sound off that
    // must be nothing.
    audio->ClearLog();
    general().PlaySound(5);
    EXPECT_TRUE(audio->plays().empty());
    ASSERT_TRUE(Press("EffectsUp"));
    // 0.1 has no exact float value, hence the tolerance; 0 and 1 are exact and are compared with
    // EXPECT_EQ.
    EXPECT_NEAR(audio->ChannelVolume(audio::AudioChannel::Sound), 0.1f, 1e-6f);
    EXPECT_TRUE(general().isSound);
    ASSERT_TRUE(Press("EffectsStep100"));
    EXPECT_EQ(audio->ChannelVolume(audio::AudioChannel::Sound), 1.0f);
    EXPECT_EQ(settings->values().effectsVolume, 100);
}

TEST_F(SettingsScrTest, TheDisplayChoiceFollowsTheDisplayWhenItChangesWithoutAClickHere) {
    OpenSettings();
    auto display = std::make_shared<LateDisplay>();
    // The display is replaced while the window is already open, so the window has to ask for the
    // service as it runs and not hold on to one found when it opened.
    world->SetService<engine::DisplayControl>(display);
    const auto colour = [&](const std::string& button) { return At(button).GetComponent<ui::Image>()->color; };
    // The language in force (English) has the chosen look, the other one not.
    ASSERT_NE(colour("Lang_en"), colour("Lang_ru"));
    // English stays the language throughout this test, so its button serves as the sample of the
    // chosen look. The check above that the two colours differ keeps this from being true of every
    // button.
    const auto chosen = [&](const std::string& button) { return colour(button) == colour("Lang_en"); };
    Frames(1);
    EXPECT_TRUE(chosen("WindowBt"));
    EXPECT_FALSE(chosen("FullscreenBt"));

    // The click asks; the display takes a frame to follow.
    ASSERT_TRUE(Press("FullscreenBt"));
    // An empty optional is not equal to true, so this also fails if the click asked for nothing.
    EXPECT_EQ(display->asked, true);
    EXPECT_TRUE(chosen("WindowBt")) << "not yet full screen";
    // Nothing is pressed between this change and the checks, so the buttons can follow only if the
    // window looks at the display while frames run.
    display->shown = true;
    Frames(1);
    EXPECT_TRUE(chosen("FullscreenBt"));
    EXPECT_FALSE(chosen("WindowBt"));

    // The browser's Escape (or F11) leaves full screen with the window open.
    display->shown = false;
    Frames(1);
    EXPECT_TRUE(chosen("WindowBt"));
    EXPECT_FALSE(chosen("FullscreenBt"));
}

TEST_F(SettingsScrTest, EveryPageFitsTheWindowInBothLanguages) {
    for (const char* lang : {"en", "ru"}) {
        // Set before OpenSettings, which restarts the game, so the scene opens in this language.
        language = lang;
        OpenSettings();
        for (int page = 0; page < 4; ++page) {
            ASSERT_TRUE(Press("Tab" + std::to_string(page)));
            // ADD_FAILURE does not end the test, so one run lists every layout problem on all
            // pages in both languages.
            for (const std::string& problem : LayoutProblems()) ADD_FAILURE() << lang << " page " << page << ": " << problem;
            EXPECT_FALSE(TextOf("Tab" + std::to_string(page) + "Tx").empty()) << lang;
        }
        // The loop has left the last page, the pads, open. With no pad the first name line carries
        // this notice instead. `lang` is compared as a string, since == on two char pointers would
        // compare addresses.
        EXPECT_EQ(TextOf("PadName1"), lang == std::string("en") ? "No pads connected" : "Геймпады не подключены");
        // Each action must have a label on player 1's page, named "Action1_" plus the action's
        // name, so a newly added action needs one too.
        for (PlayerAction action : input::AllPlayerActions()) {
            ASSERT_TRUE(Press("Tab1"));
            EXPECT_FALSE(TextOf("Action1_" + std::string(input::ActionName(action))).empty()) << lang;
        }
    }
}

TEST_F(SettingsScrTest, EachPadShowsItsNameAndPlayerAndMovesToTheNext) {
    auto pads = std::make_shared<TwoPads>();
    // OpenSettings is not used here because the pads must be registered between the restart and
    // the opening of the scene. The test uses only the pointer, so no keyboard is added.
    Restart();
    world->SetService<input::PadSeats>(pads);
    world->SetService(settings);
    Open("Main_level");
    ASSERT_TRUE(Press("SettingsBt"));
    Frames(1);
    ASSERT_TRUE(Press("Tab3"));
    EXPECT_EQ(TextOf("PadName1"), "Pad Alpha");
    EXPECT_EQ(TextOf("Pad1Tx"), "Player 1");
    EXPECT_EQ(TextOf("PadName2"), "Pad Beta");
    EXPECT_EQ(world->Find("Pad3"), nullptr) << "no third pad";

    ASSERT_TRUE(Press("Pad1"));  // Alpha to player 2, Beta to player 1
    // The rows stand in player order: after the swap, row 1 shows the other pad and keeps its
    // player.
    EXPECT_EQ(TextOf("PadName1"), "Pad Beta");
    EXPECT_EQ(TextOf("PadName2"), "Pad Alpha");
    EXPECT_EQ(TextOf("Pad2Tx"), "Player 2");
    // What is kept are the pads' ids in player order, not their names, with an empty string for
    // each of the four places that has no pad.
    EXPECT_EQ(settings->values().pads, (std::vector<std::string>{"bbbb", "aaaa", "", ""})) << "kept for the next start";
}

}  // namespace
}  // namespace holdout
