/*
 * Runs the search and waiting screens in a small engine world against a scripted link, with no
 * real second device. Open builds the world, its templates and the "Search" scene; a test then
 * plays the other side through link, lets frames pass and reads the outcome from scene objects
 * found by name. What the link reports reaches the screens while frames run, so an expectation
 * about it needs Frames in between. Time is simulated at 0.5 s a frame, which turns the durations
 * of the screens into frame counts.
 */
#include "core/CoreRegistration.h"
#include "core/GeneralScr.h"
#include "core/ini_get.h"
#include "platform/engine/World.h"
#include "platform/link/Transport.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"
#include "twodevice/CheckBtIsClient.h"
#include "twodevice/GBtScr.h"
#include "twodevice/RefreshBtScr.h"
#include "twodevice/TwoDeviceRegistration.h"
#include "twodevice/WaitToConnectScr.h"

#include "tests/twodevice/ScriptedLink.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using testing::ScriptedLink;

struct ConnectionScreensTest : ::testing::Test {
    std::shared_ptr<ScriptedLink> link = std::make_shared<ScriptedLink>();
    std::unique_ptr<engine::World> world;

    /// The search screen; `extra`: more components of its "SearchObj".
    void Open(const std::string& extra = "") {
        auto registry = std::make_shared<engine::Registry>();
        ui::RegisterUi(*registry);
        RegisterCore(*registry);
        RegisterTwoDevice(*registry);
        world = std::make_unique<engine::World>(registry, engine::DataFiles{});
        world->clock().setFixedDeltaTime(0.5f);
        // In place before the scene loads, because the search begins on entry: link->searches is
        // already 1 when Open returns.
        world->SetService<devicelink::Transport>(link);
        world->files().Put("templates/Loader.json", R"({"name": "Loader", "tag": "Loader", "components": [{"type": "RectTransform"}],
            "children": [{"name": "WaitTx", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "ini_get", "number_val": "408"}]}]})");
        world->files().Put("templates/ErrorConnectionObj.json", R"({"name": "ErrorConnectionObj", "components": [{"type": "RectTransform"}],
            "children": [{"name": "ErrorTx", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "ini_get", "number_val": "31"}]}]})");
        world->files().Put("templates/Entry.json", R"({"name": "Entry", "components": [{"type": "RectTransform"}, {"type": "DeviceBt"}],
            "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        // The text of extra is spliced in after the RefreshBtScr entry, inside the same array, so
        // it has to start with a comma. The image starts disabled, so an indicator seen on was
        // switched on by the search.
        world->files().Put("scenes/Search.json", R"({"objects": [
            {"name": "GeneralObj", "components": [{"type": "GeneralScr", "ErrorConnectionObj": "ErrorConnectionObj"}]},
            {"name": "GBtObj", "components": [{"type": "GBtScr"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "RefreshObj", "components": [{"type": "RectTransform"}, {"type": "Image", "enabled": false}]},
                {"name": "List", "components": [{"type": "RectTransform", "sizeDelta": [500, 200]},
                    {"type": "ScrollList", "RowSpacing": 50, "VisibleRows": 4}]},
                {"name": "Hint", "components": [{"type": "RectTransform"}]}]},
            {"name": "SearchObj", "components": [{"type": "RefreshBtScr", "LoaderObj": "Loader", "DeviceList": "Canvas/List", "DeviceObj": "Entry",
                "EmptyHintObj": "Canvas/Hint", "SearchSeconds": 2})" + extra + R"(]}]})");
        world->files().Put("scenes/Levels_level.json", R"({"objects": []})");
        world->LoadSceneNow("Search");
        world->Frame();
    }
    // These helpers dereference what they find, so they need Open first and the Search scene still
    // loaded.
    RefreshBtScr& search() const { return *world->Find("SearchObj")->GetComponent<RefreshBtScr>(); }
    GeneralScr& general() const { return *world->Find("GeneralObj")->GetComponent<GeneralScr>(); }
    bool indicatorOn() const { return world->Find("RefreshObj")->GetComponent<ui::Image>()->enabled(); }
    std::size_t loaders() const { return world->FindGameObjectsWithTag("Loader").size(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame();
    }
};

TEST_F(ConnectionScreensTest, TheSearchStartsOnEntryAndAgainOnlyOnceItShowsAsDone) {
    Open();
    EXPECT_EQ(link->searches, 1);
    EXPECT_TRUE(indicatorOn());
    search().ButtonClick();
    EXPECT_EQ(link->searches, 1) << "a search runs: no second one";
    // Five frames of 0.5 s make 2.5 s, more than the 2 s the scene sets.
    Frames(5);  // past SearchSeconds
    EXPECT_FALSE(indicatorOn());
    search().ButtonClick();
    EXPECT_EQ(link->searches, 2);
    EXPECT_TRUE(indicatorOn());
}

TEST_F(ConnectionScreensTest, FoundDevicesAreListedOneUnderTheOtherWithTheirNames) {
    Open();
    EXPECT_TRUE(world->Find("Hint") != nullptr);
    link->Found("Alpha");
    link->Found("Beta");
    Frames(2);
    engine::Transform& list = world->Find("List")->transform();
    ASSERT_EQ(list.childCount(), 2);
    // Heights count from the centre of the list: its top is at 100, so the first row is centred at
    // 100 - 25 = 75 and the second at 75 - 50 = 25.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& entry = list.GetChild(i)->gameObject();
        // From the top of the list (200 high), half a row down, one row of 50 apart.
        EXPECT_EQ(entry.GetComponent<ui::RectTransform>()->anchoredPosition(), (engine::Vector2{0, 75 - 50.0f * static_cast<float>(i)}));
        EXPECT_EQ(entry.transform().Find("Label")->gameObject().GetComponent<ui::Text>()->text, i == 0 ? "Alpha" : "Beta");
    }
    EXPECT_EQ(world->Find("Hint"), nullptr) << "the empty-list hint goes";
}

TEST_F(ConnectionScreensTest, ALongListScrollsToEveryGameAndForgetsTheSilentOnes) {
    Open();
    ui::ScrollList& list = *world->Find("List")->GetComponent<ui::ScrollList>();
    // A row that is no game and has no "Label" child; shown() falls back to its object name.
    engine::GameObject& fixed = world->CreateObject("AddressRow", &list.transform());
    fixed.AddComponent<ui::RectTransform>();
    // What the list shows, top to bottom: the labels of the rows switched on.
    auto shown = [&] {
        std::vector<std::string> out;
        for (engine::GameObject* row : list.rows()) {
            if (!row->activeSelf()) continue;
            engine::Transform* label = row->transform().Find("Label");
            out.push_back(label != nullptr ? label->gameObject().GetComponent<ui::Text>()->text : row->name());
        }
        return out;
    };
    using Names = std::vector<std::string>;
    // More games than the list holds: games 0 to 31 are kept and the last 8 find no room.
    for (int i = 0; i < 40; ++i) link->Hear("game " + std::to_string(i), "10.0.0." + std::to_string(i) + ":47653");
    Frames(1);
    ASSERT_EQ(list.rows().size(), 1 + GBtScr::kMaxDevices) << "the fixed row and 32 games";
    EXPECT_EQ(shown(), (Names{"AddressRow", "game 0", "game 1", "game 2"}));
    // Far beyond the end, so the list stops at its last full page: 33 rows less the 4 visible ones
    // puts row 29 first, and with the fixed row at 0 that is game 28.
    list.ScrollBy(100);
    EXPECT_EQ(shown(), (Names{"game 28", "game 29", "game 30", "game 31"})) << "the last page";
    EXPECT_EQ(world->Find("Hint"), nullptr);

    // Two games keep announcing themselves (frames of 0.5 s); the rest fall silent and go, and
    // the list comes back to show what is left.
    for (int frame = 0; frame < 8; ++frame) {
        link->Hear("game 5", "10.0.0.5:47653");
        link->Hear("game 30", "10.0.0.30:47653");
        Frames(1);
    }
    // Eight frames are 4 s of silence for the other 30 games. The three rows left fit on one page,
    // so the scroll position has to fall back from 29 to 0.
    EXPECT_EQ(shown(), (Names{"AddressRow", "game 5", "game 30"}));
    EXPECT_EQ(list.firstShown(), 0);

    // A new search empties the list of games but keeps the fixed row, and the hint comes back.
    Frames(5);
    search().ButtonClick();
    Frames(1);
    EXPECT_EQ(shown(), (Names{"AddressRow"}));
    EXPECT_NE(world->Find("Hint"), nullptr);
}

TEST_F(ConnectionScreensTest, AFailedPairingTakesTheIndicatorsAwayOnePerFrame) {
    Open();
    for (int i = 0; i < 3; ++i) search().DeviceClicked();
    Frames(1);
    ASSERT_EQ(loaders(), 3u);
    link->Fails();
    std::vector<std::size_t> left;
    // The fourth frame runs with no indicator left and checks that the count stays at 0.
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        left.push_back(loaders());
    }
    EXPECT_EQ(left, (std::vector<std::size_t>{2, 1, 0, 0}));
}

TEST_F(ConnectionScreensTest, TheWaitingScreenGoesOnWhenConnectedAndReportsAFailureOnce) {
    world.reset();
    Open(R"(, {"type": "WaitToConnectScr"})");
    link->Fails();
    // Several frames pass with the failure standing, so a screen that reported it anew on each one
    // would leave more than one window.
    Frames(4);
    EXPECT_EQ(world->CountObjectsNamed("ErrorConnectionObj(Clone)"), 1);
    EXPECT_EQ(world->activeSceneName(), "Search");
    link->Connects();
    Frames(2);
    EXPECT_EQ(world->activeSceneName(), "Levels_level");
}

TEST_F(ConnectionScreensTest, TheWaitShowsALookupAndTheErrorNamesWhyTheJoinFailed) {
    Open(R"(, {"type": "WaitToConnectScr"})");
    // Splits at the first slash: "Loader(Clone)/WaitTx" looks up "Loader(Clone)" in the world,
    // then its child "WaitTx". The result is the number_val of the child's ini_get, not the words
    // of the Text beside it. If either object is missing it is "none", so a test fails on a
    // comparison and not on a null pointer.
    auto text = [&](const std::string& path) {
        engine::GameObject* o = world->Find(path.substr(0, path.find('/')));
        engine::Transform* t = o != nullptr ? o->transform().Find(path.substr(path.find('/') + 1)) : nullptr;
        return t != nullptr ? t->gameObject().GetComponent<ini_get>()->number_val : "none";
    };
    search().DeviceClicked();
    link->lookingUp = true;
    Frames(1);
    EXPECT_EQ(text("Loader(Clone)/WaitTx"), RefreshBtScr::kLookingUpText);
    link->lookingUp = false;
    Frames(1);
    EXPECT_EQ(text("Loader(Clone)/WaitTx"), RefreshBtScr::kConnectingText) << "the name is found: connecting";

    struct Case {
        devicelink::JoinFailure why;
        std::string shown;
    };
    // The first three reasons replace the number of the error text; Other leaves the 31 that the
    // ErrorConnectionObj template came with.
    const std::vector<Case> cases = {
        {devicelink::JoinFailure::NoSuchHost, WaitToConnectScr::kNoSuchHostText},
        {devicelink::JoinFailure::NoAnswer, WaitToConnectScr::kNoAnswerText},
        {devicelink::JoinFailure::BadAddress, WaitToConnectScr::kBadAddressText},
        {devicelink::JoinFailure::Other, "31"},  // the window's own "could not connect"
    };
    for (const Case& c : cases) {
        // A failure is reported once, so each reason needs an attempt of its own before the link
        // fails again.
        world->Find("GBtObj")->GetComponent<GBtScr>()->ConnectToDevice("x", "x");  // a new attempt
        Frames(1);
        link->Fails(c.why);
        Frames(2);
        EXPECT_EQ(text("ErrorConnectionObj(Clone)/ErrorTx"), c.shown) << static_cast<int>(c.why);
        // Removed so that the lookup in the next case finds the window of that case and not this
        // one.
        world->Destroy(world->Find("ErrorConnectionObj(Clone)"));
        Frames(1);
    }
}

TEST_F(ConnectionScreensTest, ServerOnlyObjectsHideOnTheClientAlone) {
    struct Case {
        bool multiplayer, server, shown;
    };
    // The button hides in a multiplayer game that this device doesn't host. In a game for one,
    // isServer is false as well, so that flag alone can't decide. Each case opens a fresh world
    // and sets the flags before the component is added, so that its first frame sees them.
    for (const Case& c : {Case{false, false, true}, Case{true, true, true}, Case{true, false, false}}) {
        Open();
        general().isMultiplayer = c.multiplayer;
        general().isServer = c.server;
        engine::GameObject& play = world->CreateObject("PlayBt");
        play.AddComponent<CheckBtIsClient>();
        Frames(1);
        EXPECT_EQ(play.activeSelf(), c.shown) << c.multiplayer << c.server;
    }
}

}  // namespace
}  // namespace holdout
