// The construction shop window of the shipped levels: clear of the level's other controls, worked
// with the pointer and with keys, and on the client of two-device play the placement is built by
// the server.

#include "tests/game/GameFixture.h"

#include "app/Game.h"
#include "core/GeneralScr.h"
#include "heroes/BoxScr.h"
#include "heroes/HeroScr.h"
#include "hud/ConstrBtScr.h"
#include "hud/OpenShopScr.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/TextCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "waves/GameManagerScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/link/LoopbackPair.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/UniScrs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace constructionshop {

using holdout::GeneralScr;
using holdout::HeroScr;

// Drives the construction shop in whole running levels and checks its layout, purchases, stock,
// placement and closing. On one device, Level starts the game, enters a scene and feeds pointer
// presses and scripted keys, after which the tests read the objects and the general's money and
// stock. For two-device play, a DevicePair steps a server and a client together, and the checks
// compare both worlds. A placement runs in a fixed order: a stock entry gives the hero a pending
// preview, and only the confirmation takes the unit from stock and gets the barricade built.
ui::Rect BoxOf(const engine::GameObject& o) { return o.GetComponent<ui::RectTransform>()->CanvasBounds(); }

// Counts finished barricades of one kind by exact name, so kind 2 means "Barricade2(Clone)". A
// preview that still waits for its confirmation does not count, which lets the tests tell the two
// stages apart.
int Barricades(engine::World& world, int kind) { return world.CountObjectsNamed("Barricade" + std::to_string(kind) + "(Clone)"); }

// One game on one device with a scripted key source. It starts in Main_level, where the general
// already exists, so that a test can choose the players before a level is loaded by Enter.
struct Level {
    Level() : game("Main_level") {
        game.Frames(1);
        game.world().service<input::InputSystem>()->AddSource(keys);
    }
    engine::World& world() { return game.world(); }
    GeneralScr& general() { return *world().Find("GeneralObj")->GetComponent<GeneralScr>(); }
    // The general's settings are written before the scene loads, because the level is set up from
    // them. It may be called again on the same object to move on to another scene.
    void Enter(const std::string& scene, int players = 1) {
        general().PlayersCount = players;
        general().SelectedHeroes = {0, 1, 2, 3};
        world().LoadScene(scene);
        game.Frames(3);
    }
    /// An object under the canvas by name, hidden ones included.
    engine::GameObject& Part(const std::string& name) { return *holdout::UniScrs::FindObject(*world().Find("Canvas"), name); }
    // Presses at the button's centre through the event system instead of calling its handler, so
    // the button must be shown and reachable there. The frame afterwards lets the effects settle.
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    void Press(const std::string& name) {
        engine::GameObject* button = holdout::UniScrs::FindObject(*world().Find("Canvas"), name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->activeInHierarchy()) << name;
        const auto at = button->GetComponent<ui::RectTransform>()->ScreenCentre();
        ASSERT_TRUE(at.has_value()) << name;
        auto* events = world().service<ui::EventSystem>();
        events->PointerDown(ui::EventSystem::kMousePointer, *at);
        events->PointerUp(ui::EventSystem::kMousePointer, *at);
        game.Frames(1);
    }
    // Runs two frames after the tap, so callers can check the effect as soon as this returns.
    void Key(const std::string& button) {
        keys->TapButton(button);
        game.Frames(2);
    }
    HeroScr& hero() { return *world().Find("Hero1Obj")->GetComponent<HeroScr>(); }
    // Reads only the button's own flag; whether the button is shown plays no part, and Part finds
    // it even when hidden.
    bool Clickable(const std::string& name) { return Part(name).GetComponent<ui::Button>()->interactable; }
    // Shared with the game's input system, so taps and axes set here reach the running level.
    // Being declared before game, it is built first and destroyed last.
    std::shared_ptr<input::ScriptedInput> keys = std::make_shared<input::ScriptedInput>();
    gametest::GameFixture game;
};

TEST(ConstructionShopLevel, TheShopButtonsStayClearOfTheOtherControls) {
    Level level;
    for (const std::string scene : {"Game_level", "Game_level2", "Game_level3", "Game_level4"}) {
        SCOPED_TRACE(scene);
        // Entered with four players, as the list below names the controls of four.
        level.Enter(scene, 4);
        engine::GameObject& canvas = *level.world().Find("Canvas");
        // What the shop's buttons must stay clear of: the labels and controls, and every element of
        // the two player panels (the panels themselves span the whole canvas).
        std::vector<std::pair<std::string, engine::GameObject*>> others;
        for (const std::string other : {"WaveTx", "ZombiesTx", "PauseBt", "Joystick1", "Joystick2", "Joystick3", "Joystick4",
                                        "Fire1Bt", "Fire2Bt", "Fire3Bt", "Fire4Bt", "Build1Bt", "Build2Bt", "Build3Bt",
                                        "Build4Bt"}) {
            engine::GameObject* o = holdout::UniScrs::FindObject(canvas, other);
            ASSERT_NE(o, nullptr) << other;
            others.emplace_back(other, o);
        }
        for (const std::string panel : {"PlayerPanel1", "PlayerPanel2"}) {
            engine::GameObject* p = holdout::UniScrs::FindObject(canvas, panel);
            ASSERT_NE(p, nullptr) << panel;
            for (engine::Transform* child : p->transform().children()) {
                // BoxOf needs a RectTransform, so a child without one would be a null dereference
                // there.
                if (child->gameObject().GetComponent<ui::RectTransform>() == nullptr) continue;
                others.emplace_back(panel + "/" + child->gameObject().name(), &child->gameObject());
            }
        }
        // Each button is held against the other controls only, not against its two neighbours in
        // this list.
        for (const char* mine : {"ConstructBt", "ConstructOkBt", "ConstructCancelBt"}) {
            engine::GameObject* button = holdout::UniScrs::FindObject(canvas, mine);
            ASSERT_NE(button, nullptr) << mine;
            for (const auto& [name, o] : others) {
                EXPECT_FALSE(BoxOf(*button).Overlaps(BoxOf(*o))) << mine << " covers " << name;
            }
        }
    }
}

TEST(ConstructionShopLevel, BuysWithThePointerAndPlacesWithKeys) {
    Level level;
    level.Enter("Game_level");
    GeneralScr& general = level.general();
    general.Money = 1000;
    level.Press("ConstructBt");
    ASSERT_TRUE(level.Part("ConstrWindow").activeSelf());
    level.Press("BuyBarricade0");
    level.Press("BuyBarricade0");
    EXPECT_EQ(general.BuyArray2[0], 2);
    // Two purchases at 30 each: 1000 - 60 = 940.
    EXPECT_FLOAT_EQ(general.Money, 940);

    level.Key("ConstructShop");  // closes
    EXPECT_FALSE(level.Part("ConstrWindow").activeSelf());
    level.Key("ConstructShop");  // opens with the new stock listed
    ASSERT_TRUE(level.Part("ConstrWindow").activeSelf());
    level.Key("PlaceStock");
    auto* hero = level.world().Find("Hero1Obj")->GetComponent<HeroScr>();
    ASSERT_NE(hero->PendingPreview(), nullptr);
    EXPECT_EQ(hero->ConstructIndex, 0);
    EXPECT_FALSE(level.Part("ConstrWindow").activeSelf());
    EXPECT_TRUE(level.Part("ConstructOkBt").activeSelf());
    EXPECT_FALSE(level.Part("ConstructBt").activeSelf());

    // Compared as a difference, so that the check does not depend on barricades the level may
    // already have.
    const int before = Barricades(level.world(), 0);
    // Kept as a value, because the preview is no longer pending once the placement is confirmed.
    const engine::Vector3 at = hero->PendingPreview()->transform().position();
    level.Key("PlaceStockOk");
    EXPECT_EQ(Barricades(level.world(), 0), before + 1);
    // The unit leaves the stock on confirmation: 2 were bought and 1 is left.
    EXPECT_EQ(general.BuyArray2[0], 1);
    EXPECT_EQ(hero->PendingPreview(), nullptr);
    EXPECT_TRUE(level.Part("ConstructBt").activeSelf());
    bool builtThere = false;
    for (engine::GameObject* item : level.world().FindGameObjectsWithTag("Items")) {
        // The match is exact, since on one device the barricade takes over the preview's position
        // unchanged.
        builtThere = builtThere || (item->name() == "Barricade0(Clone)" && item->transform().position() == at);
    }
    EXPECT_TRUE(builtThere);
}

// The panel's barricade purchase while another preview waits: nothing is bought, the waiting
// preview keeps its place and is confirmed as what it is.
TEST(ConstructionShopLevel, APanelPurchaseLeavesAWaitingStockPreviewAlone) {
    Level level;
    level.Enter("Game_level");
    GeneralScr& general = level.general();
    // Only kind 2 is in stock, so it is the first entry, the one PlaceStock takes.
    general.BuyArray2 = {0, 0, 1};
    // Enough for the panel's barricade, which BarricadeHoldTest buys with the same sum. Unchanged
    // money therefore shows a refusal and not an empty purse.
    general.Money = 35;
    level.Key("ConstructShop");
    level.Key("PlaceStock");
    auto* hero = level.world().Find("Hero1Obj")->GetComponent<HeroScr>();
    const engine::GameObject* stock = hero->PendingPreview();
    ASSERT_NE(stock, nullptr);
    ASSERT_EQ(hero->ConstructIndex, 2);

    level.Key("Shop1");
    level.Key("BuyBarricade1");
    // With the purchase refused, the panel's accept key has nothing of its own to confirm and must
    // not confirm the stock preview either. That one answers to PlaceStockOk.
    level.Key("AcceptBuild1");
    EXPECT_FLOAT_EQ(general.Money, 35) << "no purchase while the stock preview waits";
    // Compares the object itself, so a preview that was replaced by an equal one would fail here.
    EXPECT_EQ(hero->PendingPreview(), stock);
    EXPECT_EQ(hero->ConstructIndex, 2);
    // Kind 0 is what the panel would have built and kind 2 is what waits from stock; neither may
    // stand yet.
    EXPECT_EQ(Barricades(level.world(), 0) + Barricades(level.world(), 2), 0);

    level.Key("PlaceStockOk");
    EXPECT_EQ(Barricades(level.world(), 2), 1);
    EXPECT_EQ(general.BuyArray2[2], 0) << "the placed unit left the stock";
    EXPECT_FLOAT_EQ(general.Money, 35);
}

TEST(ConstructionShopLevel, APanelPurchaseLeavesAFreeBarricadeFromABoxAlone) {
    Level level;
    level.Enter("Game_level");
    GeneralScr& general = level.general();
    general.Money = 100;
    auto* hero = level.world().Find("Hero1Obj")->GetComponent<HeroScr>();
    engine::GameObject& box =
        level.world().Instantiate(*level.world().templates().Get("Box1"), hero->transform().position(), {});
    box.GetComponent<holdout::BoxScr>()->IsFalled = true;  // landed at the hero's feet
    level.game.Frames(2);
    // The preview came from the box and not from a purchase, so confirming it must cost nothing.
    const engine::GameObject* free = hero->PendingPreview();
    ASSERT_NE(free, nullptr) << "the box handed over its barricade";

    level.Key("Shop1");
    level.Key("BuyBarricade1");
    EXPECT_FLOAT_EQ(general.Money, 100) << "no purchase while the free preview waits";
    EXPECT_EQ(hero->PendingPreview(), free);
    level.Key("CancelBuild1");
    EXPECT_EQ(hero->PendingPreview(), free) << "the refused purchase offers no cancelling of the free one";
    // Unlike a preview from stock, the free one is confirmed with the panel's accept key. The
    // money stays at 100 although the same key also completes paid purchases.
    level.Key("AcceptBuild1");
    EXPECT_FLOAT_EQ(general.Money, 100) << "the free barricade stays free";
    EXPECT_EQ(Barricades(level.world(), 0), 1);
    EXPECT_EQ(hero->PendingPreview(), nullptr);
}

// The shop's three buttons at the reference size, where a canvas unit is a pixel: each label's text,
// in the game's font, fits its label's box, the box lies within the button, and no picture of the
// button is drawn over the text.
TEST(ConstructionShopLevel, TheButtonLabelsFitTheirButtonsInBothLanguages) {
    Level level;
    level.Enter("Game_level");
    // Confirm and cancel show during a placement from stock, with their key hints.
    level.general().BuyArray2 = {1, 0, 0};
    level.Key("ConstructShop");
    level.Key("PlaceStock");
    ASSERT_TRUE(level.Part("ConstructOkBt").activeInHierarchy());
    level.Part("ConstructBt").SetActive(true);  // shown beside them here, to be measured too
    level.game.Frames(1);
    sdl::FontLibrary fonts;
    // Nothing is drawn into this tiny picture; it only supplies the renderer that the text
    // measuring needs.
    sdl::Offscreen picture(8, 8);
    sdl::TextCache measure(picture.renderer(), fonts);
    for (const char* language : {"ru", "en"}) {
        level.general().SetLanguage(language);
        for (const std::string name : {"ConstructBt", "ConstructOkBt", "ConstructCancelBt"}) {
            SCOPED_TRACE(testing::Message() << language << " " << name);
            engine::GameObject& button = level.Part(name);
            engine::GameObject* labelObject = holdout::UniScrs::FindObject(button, "Label");
            ASSERT_NE(labelObject, nullptr);
            const ui::Text& label = *labelObject->GetComponent<ui::Text>();
            ASSERT_FALSE(label.text.empty());
            const ui::Rect box = BoxOf(*labelObject);
            const ui::Rect outer = BoxOf(button);
            // Measured at the label's own font size, so the width belongs to the text as the game
            // shows it.
            const float width = static_cast<float>(measure.Width(label.text, {.pixelSize = label.fontSize}));
            EXPECT_LE(width, box.width()) << '"' << label.text << "\" is " << width << " wide";
            // Only the left and right edges are compared; the height of the box is not checked
            // against the button.
            EXPECT_GE(box.min.x, outer.min.x);
            EXPECT_LE(box.max.x, outer.max.x);
            // Centred in its box, one line of text covers this much of it.
            const engine::Vector2 middle = box.center();
            const float line = static_cast<float>(measure.LineSkip({.pixelSize = label.fontSize}));
            // The area the text really covers, which is usually smaller than its box. A text 80
            // wide and 20 high around (100, 50) spans (60, 40) to (140, 60).
            const ui::Rect text{{middle.x - width / 2, middle.y - line / 2}, {middle.x + width / 2, middle.y + line / 2}};
            for (const ui::Image* image : button.GetComponentsInChildren<ui::Image>(true)) {
                // The button's own picture is the background under the label and overlaps it by
                // design, so only the pictures on its children count.
                if (&image->gameObject() == &button) continue;
                EXPECT_FALSE(BoxOf(image->gameObject()).Overlaps(text)) << image->gameObject().name() << " covers the label";
            }
        }
    }
}

/// Where the heroes and zombies stand.
std::vector<float> Positions(engine::World& world) {
    // Holds x and y for each object, heroes first. Two results are equal only if the number of
    // objects, their order and every coordinate agree, so a zombie that appears or vanishes shows
    // up as well as one that moves.
    std::vector<float> out;
    for (const char* tag : {"Heroes", "Zombies"}) {
        for (engine::GameObject* o : world.FindGameObjectsWithTag(tag)) {
            out.push_back(o->transform().position().x);
            out.push_back(o->transform().position().y);
        }
    }
    return out;
}

TEST(ConstructionShopLevel, TheOpenWindowHoldsTheLevelOnOneDevice) {
    Level level;
    level.Enter("Game_level", 2);
    holdout::GameManagerScr* director = holdout::GameManagerScr::Of(level.world());
    ASSERT_NE(director, nullptr);
    director->TimeToWave = 1;  // straight to the first wave
    // Waits at most 600 frames for two zombies; the ASSERT after the loop catches the case where
    // they did not come.
    for (int i = 0; i < 600 && level.world().FindGameObjectsWithTag("Zombies").size() < 2; ++i) level.game.Frames(1);
    level.game.Frames(60);  // and on their way
    ASSERT_GE(level.world().FindGameObjectsWithTag("Zombies").size(), 2u);
    // Both heroes are told to walk before the window opens, so standing still proves that the
    // level is held. The axes stay set, which is why the first hero moves off by itself once the
    // window closes.
    level.keys->SetAxis("Horizontal1", 1);
    level.keys->SetAxis("Horizontal2", -1);
    level.Key("ConstructShop");
    ASSERT_TRUE(level.Part("ConstrWindow").activeSelf());
    EXPECT_TRUE(level.general().LevelHeld());
    EXPECT_FALSE(level.general().isPaused) << "the window's own keys keep working";
    // Taken after the key's two frames, when the window is already open; the 120 frames that
    // follow must not change a single coordinate.
    const auto held = Positions(level.world());
    level.game.Frames(120);
    EXPECT_EQ(Positions(level.world()), held) << "nobody moves while the window is open";

    level.Key("ConstructShop");  // closes
    ASSERT_FALSE(level.Part("ConstrWindow").activeSelf());
    EXPECT_FALSE(level.general().LevelHeld());
    const float x = level.hero().transform().position().x;
    level.game.Frames(30);
    EXPECT_GT(level.hero().transform().position().x, x + 10) << "the level goes on";
}

TEST(ConstructionShopLevel, APurchaseShowsInTheStockRowAtOnce) {
    Level level;
    level.Enter("Game_level");
    GeneralScr& general = level.general();
    general.Money = 1000;
    general.BuyArray2 = {1, 0, 0};
    level.Press("ConstructBt");
    // Reads the list afresh on each call and gives the rows in the order shown. Entries already
    // destroyed can still hang under the list after it is rebuilt, so they are skipped, as are
    // children that are not stock buttons.
    auto row = [&] {
        std::vector<std::pair<int, std::string>> out;  // kind, the count it shows
        for (engine::Transform* t : level.Part("List").transform().children()) {
            const engine::GameObject& entry = t->gameObject();
            const auto* button = entry.GetComponent<holdout::ConstrBtScr>();
            if (entry.destroyed() || button == nullptr) continue;
            out.emplace_back(button->BuyIndex, entry.transform().GetChild(holdout::ConstrBtScr::kStockLabelChild)
                                                   ->gameObject().GetComponent<ui::Text>()->text);
        }
        return out;
    };
    using Row = std::vector<std::pair<int, std::string>>;
    // Kinds with nothing in stock get no row, so {1, 0, 0} shows a single one.
    EXPECT_EQ(row(), (Row{{0, "1"}}));
    level.Press("BuyBarricade2");
    EXPECT_EQ(row(), (Row{{0, "1"}, {2, "1"}})) << "the new kind is listed in the frame after the purchase";
    level.Press("BuyBarricade2");
    level.Press("BuyBarricade0");
    // Rows are ordered by kind and not by purchase: kind 0 is bought last and still comes first.
    // Its count goes from 1 to 2, and kind 2 reaches 2 with its second purchase.
    EXPECT_EQ(row(), (Row{{0, "2"}, {2, "2"}}));
    level.Key("PlaceStock");  // the first entry: kind 0
    EXPECT_EQ(level.hero().ConstructIndex, 0);
    EXPECT_NE(level.hero().PendingPreview(), nullptr);
}

TEST(ConstructionShopLevel, TheWindowClosesForGoodWhenTheLevelIsWonOrLost) {
    using holdout::GameManagerScr;
    // Won as the other device reports it; lost with every hero down, as the director finds at its next look.
    auto win = [](Level&, GameManagerScr& director) { director.ClientWin(); };
    // Calls the director's check by name, so the defeat is found now and not whenever the check
    // would next run.
    auto lose = [](Level& level, GameManagerScr& director) {
        for (engine::GameObject* h : level.world().FindGameObjectsWithTag("Heroes")) h->GetComponent<HeroScr>()->isDie = true;
        director.Call("CheckHeroes");
    };
    struct Case {
        const char* name;
        // A plain function pointer is enough because the two lambdas capture nothing; they get the
        // level and the director as arguments.
        void (*outcome)(Level&, GameManagerScr&);
        bool placing;  // a barricade from stock waits for its confirm
    };
    for (const Case c : {Case{"won", win, false}, Case{"lost", lose, false}, Case{"won", win, true}, Case{"lost", lose, true}}) {
        SCOPED_TRACE(testing::Message() << c.name << (c.placing ? ", placing" : ", window open"));
        // Each case needs a new game, since the previous one ended its level.
        Level level;
        level.Enter("Game_level", 2);  // two heroes and no companion
        level.general().BuyArray2 = {0, 2, 0};
        level.Key("ConstructShop");
        // PlaceStock closes the window, so either the window or a preview is up when the level
        // ends, never both. The two asserts below pin this down for each case.
        if (c.placing) level.Key("PlaceStock");
        ASSERT_EQ(level.Part("ConstrWindow").activeSelf(), !c.placing);
        ASSERT_EQ(level.hero().PendingPreview() != nullptr, c.placing);

        GameManagerScr* director = GameManagerScr::Of(level.world());
        ASSERT_NE(director, nullptr);
        c.outcome(level, *director);
        ASSERT_TRUE(director->isWin || director->isDef);
        level.game.Frames(2);
        EXPECT_FALSE(level.Part("ConstrWindow").activeSelf());
        EXPECT_EQ(level.hero().PendingPreview(), nullptr) << "the placement is called off";
        EXPECT_FALSE(level.Part("ConstructOkBt").activeSelf());
        // A waiting preview has not been taken from stock yet, so calling it off leaves both units
        // there without any refund.
        EXPECT_EQ(level.general().BuyArray2[1], 2) << "nothing was taken from stock";
        EXPECT_FALSE(level.Clickable("ConstructBt"));

        level.Key("ConstructShop");
        EXPECT_FALSE(level.Part("ConstrWindow").activeSelf()) << "B opens nothing after the end";
        // Goes past the disabled button and the key, straight to the handler, so the refusal has
        // to come from the handler itself.
        level.Part("ConstructBt").GetComponent<holdout::OpenShopScr>()->OpenShopWindow();
        level.game.Frames(1);
        EXPECT_FALSE(level.Part("ConstrWindow").activeSelf()) << "nor does a call by name";
    }
}

using Device = gametest::DeviceFixture;

TEST(ConstructionShopLevel, OnTheClientThePlacementIsBuiltByTheServer) {
    gametest::DevicePair devices("Game_level");
    Device& server = devices.server;
    Device& client = devices.client;
    const auto frames = [&](int n) { devices.Frames(n); };
    frames(30);  // the server learns where the client's hero stands, beside which it builds
    ASSERT_NE(server.general->HeroB.get(), nullptr);
    client.general->BuyArray2[2] = 1;
    client.Click("ConstructBt");
    frames(1);
    // The client's stock holds one kind only, so the first entry found is the one for kind 2.
    engine::GameObject* entry = holdout::UniScrs::FindObject(*client.world().Find("Canvas"), "ConstrEntry(Clone)");
    ASSERT_NE(entry, nullptr);
    entry->GetComponent<ui::Button>()->Click();
    frames(1);
    auto* hero = client.world().Find("Hero1Obj")->GetComponent<HeroScr>();
    ASSERT_NE(hero->PendingPreview(), nullptr);
    const engine::Vector3 at = hero->PendingPreview()->transform().position();
    // Counted before the confirmation, so that the server's new barricade shows as one more.
    const int onServer = Barricades(server.world(), 2);
    client.Click("ConstructOkBt");
    // Checked before any further frame runs: the client gives up its unit at once, while the
    // barricade appears only after the request has reached the server.
    EXPECT_EQ(Barricades(client.world(), 2), 0) << "the client builds nothing itself";
    EXPECT_EQ(client.general->BuyArray2[2], 0);
    frames(3);
    ASSERT_EQ(Barricades(server.world(), 2), onServer + 1);
    for (engine::GameObject* item : server.world().FindGameObjectsWithTag("Items")) {
        if (item->name() != "Barricade2(Clone)") continue;
        // A fraction lost on the way moves the barricade by less than 1: an offset of 150.6 sent
        // as 150 or 151 is off by 0.6 or 0.4.
        EXPECT_NEAR(item->transform().position().x, at.x, 1) << "offsets are whole units";
        EXPECT_NEAR(item->transform().position().y, at.y, 1);
    }
}

TEST(ConstructionShopLevel, InTwoDevicePlayTheWindowHoldsNothingAndClosesWhenThePartnerIsLost) {
    gametest::DevicePair devices("Game_level");
    Device& client = devices.client;
    const auto frames = [&](int n) { devices.Frames(n); };
    frames(30);
    auto keys = std::make_shared<input::ScriptedInput>();
    client.world().service<input::InputSystem>()->AddSource(keys);
    // The window is only hidden and shown, not rebuilt, so this reference serves for the whole
    // test.
    engine::GameObject& window = *holdout::UniScrs::FindObject(*client.world().Find("Canvas"), "ConstrWindow");
    client.Click("ConstructBt");
    frames(1);
    ASSERT_TRUE(window.activeSelf());
    EXPECT_FALSE(client.general->LevelHeld()) << "the client cannot hold the server's level";
    keys->SetAxis("Horizontal1", 1);
    engine::GameObject& hero = *client.world().Find("Hero1Obj");
    const float x = hero.transform().position().x;
    frames(30);
    EXPECT_GT(hero.transform().position().x, x + 10) << "the client's hero walks on with the window open";
    keys->SetAxis("Horizontal1", 0);

    devices.link->first().Disconnect();  // the server's device goes away
    frames(3);
    // The disconnect window proves that the client has noticed the loss, so the checks after it
    // look at the state that follows.
    ASSERT_NE(client.world().Find("WindowDisconnectObj(Clone)"), nullptr);
    EXPECT_FALSE(window.activeSelf()) << "the window gives way to the disconnect window";
    keys->TapButton("ConstructShop");
    frames(2);
    EXPECT_FALSE(window.activeSelf()) << "B opens nothing after the end";
}

TEST(ConstructionShopLevel, TheServersShotsShowAtItsHerosCopyOnTheClient) {
    gametest::DevicePair devices("Game_level");
    Device& server = devices.server;
    Device& client = devices.client;
    auto trigger = std::make_shared<input::ScriptedInput>();
    server.world().service<input::InputSystem>()->AddSource(trigger);
    auto bullets = [](engine::World& w) { return w.CountObjectsNamed("Bullet(Clone)"); };
    // Keeps the highest count of any frame, because bullets come and go and a single look could
    // miss them.
    int seenOnClient = 0;
    for (int i = 0; i < 120; ++i) {
        // The first 20 frames run without the trigger, which gives the check at i == 19 a clean
        // baseline. From i == 20 on the button stays down.
        if (i == 20) trigger->SetButton("Fire1", true);
        devices.Frames(1);
        seenOnClient = std::max(seenOnClient, bullets(client.world()));
        if (i == 19) {
            ASSERT_EQ(seenOnClient, 0) << "nobody fired yet";
        }
    }
    EXPECT_GT(bullets(server.world()) + seenOnClient, 0);
    EXPECT_GT(seenOnClient, 0) << "the server's shots reach the client";
    // On the client, HeroB is the copy of the server's hero, and the shots must start from it.
    engine::GameObject* copy = client.general->HeroB.get();
    ASSERT_NE(copy, nullptr);
    // Bullets carry no tag of their own, so they are picked out of the untagged objects by name.
    for (engine::GameObject* b : client.world().FindGameObjectsWithTag("Untagged")) {
        if (b->name() != "Bullet(Clone)") continue;
        // Accepts heights from 27 to 107 above the copy's position: 67 give or take 40.
        EXPECT_NEAR(b->transform().position().y, copy->transform().position().y + 67, 40) << "fired from the copy";
    }
}

}  // namespace constructionshop
