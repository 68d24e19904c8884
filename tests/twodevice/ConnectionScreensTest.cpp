#include "core/CoreRegistration.h"
#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "platform/link/Transport.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"
#include "twodevice/CheckBtIsClient.h"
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
        world->SetService<devicelink::Transport>(link);
        world->files().Put("templates/Loader.json", R"({"name": "Loader", "tag": "Loader", "components": [{"type": "RectTransform"}]})");
        world->files().Put("templates/Error.json", R"({"name": "Error", "components": [{"type": "RectTransform"}]})");
        world->files().Put("templates/Entry.json", R"({"name": "Entry", "components": [{"type": "RectTransform"}, {"type": "DeviceBt"}],
            "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        world->files().Put("scenes/Search.json", R"({"objects": [
            {"name": "GeneralObj", "components": [{"type": "GeneralScr", "ErrorConnectionObj": "Error"}]},
            {"name": "GBtObj", "components": [{"type": "GBtScr"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "RefreshObj", "components": [{"type": "RectTransform"}, {"type": "Image", "enabled": false}]},
                {"name": "List", "components": [{"type": "RectTransform"}]},
                {"name": "Hint", "components": [{"type": "RectTransform"}]}]},
            {"name": "SearchObj", "components": [{"type": "RefreshBtScr", "LoaderObj": "Loader", "DeviceList": "Canvas/List", "DeviceObj": "Entry",
                "EmptyHintObj": "Canvas/Hint", "EntrySpacing": 50, "SearchSeconds": 2})" + extra + R"(]}]})");
        world->files().Put("scenes/Levels_level.json", R"({"objects": []})");
        world->LoadSceneNow("Search");
        world->Frame();
    }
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
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& entry = list.GetChild(i)->gameObject();
        EXPECT_EQ(entry.GetComponent<ui::RectTransform>()->anchoredPosition(), (engine::Vector2{0, -50.0f * static_cast<float>(i)}));
        EXPECT_EQ(entry.transform().Find("Label")->gameObject().GetComponent<ui::Text>()->text, i == 0 ? "Alpha" : "Beta");
    }
    EXPECT_EQ(world->Find("Hint"), nullptr) << "the empty-list hint goes";
}

TEST_F(ConnectionScreensTest, AFailedPairingTakesTheIndicatorsAwayOnePerFrame) {
    Open();
    for (int i = 0; i < 3; ++i) search().DeviceClicked();
    Frames(1);
    ASSERT_EQ(loaders(), 3u);
    link->Fails();
    std::vector<std::size_t> left;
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
    Frames(4);
    EXPECT_EQ(world->CountObjectsNamed("Error(Clone)"), 1);
    EXPECT_EQ(world->activeSceneName(), "Search");
    link->Connects();
    Frames(2);
    EXPECT_EQ(world->activeSceneName(), "Levels_level");
}

TEST_F(ConnectionScreensTest, ServerOnlyObjectsHideOnTheClientAlone) {
    struct Case {
        bool multiplayer, server, shown;
    };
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
