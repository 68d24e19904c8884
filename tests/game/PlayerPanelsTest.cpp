// The players' panels of the shipped levels: bound to the right heroes, clear of the sticks, fire
// buttons and labels, clear of the road the heroes walk, and usable with the pointer.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "hud/HpInObjectScr.h"
#include "hud/PlayerInterfaceScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace playerpanels {

// Needs a RectTransform on the object, since the pointer is used without a check. The box is in
// canvas units, not window pixels, so the limits the tests compare it with (80, 100, 120) mean the
// same at each window size.
ui::Rect BoxOf(const engine::GameObject& o) { return o.GetComponent<ui::RectTransform>()->CanvasBounds(); }

/// Every interface element below `o`, those hidden now included (they can be shown), except the
/// subtrees of the children named `skip`.
void Elements(engine::GameObject& o, std::vector<engine::GameObject*>& out, const std::string& skip = "") {
    // Walks depth first and lists a parent before its children. The root itself is not listed, so
    // a caller that wants it measured puts it in the list first.
    for (engine::Transform* child : o.transform().children()) {
        // The skip is a name prefix: "HeroesSpells" drops HeroesSpells1 with its whole subtree.
        // The empty test is needed because every name starts with an empty string, and nothing
        // would be collected by default.
        if (!skip.empty() && child->gameObject().name().starts_with(skip)) continue;
        if (child->gameObject().GetComponent<ui::RectTransform>() != nullptr) out.push_back(&child->gameObject());
        // Runs for a child without a RectTransform too, so a plain grouping object does not hide
        // the elements under it.
        Elements(child->gameObject(), out, skip);
    }
}

/// What one player or the level shows on the screen, checked against the others as a whole.
struct Group {
    // Used for the failure message alone.
    std::string name;
    // Borrowed pointers into the loaded scene. The groups are built anew after each Enter and must
    // not be kept across a scene load.
    std::vector<engine::GameObject*> parts;
};

/// The panel's purse row (marker, money, the markers of players 3 and 4, health, the weapon box), as against its
/// shop.
bool InPurseRow(const engine::GameObject& o) {
    // A part that matches none of these counts as shop, so a new part of the purse row has to be
    // named here or it is held to the shop's limits. Marker is a prefix and takes in Marker3 and
    // Marker4; the others must match exactly.
    return o.name().starts_with("Marker") || o.name() == "MoneyObj" || o.name() == "HpBar" || o.name() == "WeaponObj";
}

/// No part of one group covers a part of another.
void ExpectApart(const std::vector<Group>& groups) {
    for (std::size_t a = 0; a < groups.size(); ++a) {
        // Starting at a + 1 compares each pair of groups once and no group with itself. Parts of
        // one group may overlap, as a button and the label on it do.
        for (std::size_t b = a + 1; b < groups.size(); ++b) {
            for (engine::GameObject* x : groups[a].parts) {
                for (engine::GameObject* y : groups[b].parts) {
                    // An EXPECT, so one run reports all the overlapping pairs instead of stopping
                    // at the first.
                    EXPECT_FALSE(BoxOf(*x).Overlaps(BoxOf(*y)))
                        << x->name() << " of " << groups[a].name << " covers " << y->name() << " of " << groups[b].name;
                }
            }
        }
    }
}

bool IsButton(const engine::GameObject& o) { return o.GetComponent<ui::Button>() != nullptr; }

// Drives one running game through many levels. A test sets the window size if it matters, enters a
// scene, then reads panels or presses buttons; the game keeps running from one Enter to the next.
struct Level {
    Level() : game("Main_level") { game.Frames(1); }
    // Looked up again on each call, so no pointer to the component outlives a scene load.
    holdout::GeneralScr& general() { return *world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>(); }
    engine::World& world() { return game.world(); }
    // The player count and heroes are written before the load so that the scene starts with them.
    // The frames after it let the new objects set themselves up before a test measures them. All
    // four heroes are chosen even when fewer play. Pointers taken from the earlier scene must be
    // fetched again.
    void Enter(const std::string& scene, int players) {
        general().PlayersCount = players;
        general().SelectedHeroes = {0, 1, 2, 3};
        world().LoadScene(scene);
        game.Frames(3);
    }
    void Window(int width, int height) {
        // The service is created on the first call if the world has none; later calls resize the
        // same one. The layout tests call this before Enter, so the level is loaded at the size it
        // is measured at.
        if (world().service<ui::Screen>() == nullptr) world().SetService(std::make_shared<ui::Screen>());
        world().service<ui::Screen>()->setSize(width, height);
    }
    // Gives null both when there is no such object and when it lacks the component. The tests rely
    // on null to tell that a player is not in the level.
    holdout::PlayerInterfaceScr* panel(int n) {
        engine::GameObject* o = world().Find("PlayerPanel" + std::to_string(n));
        return o != nullptr ? o->GetComponent<holdout::PlayerInterfaceScr>() : nullptr;
    }
    // Presses and releases at the same point, then runs a frame for the click to take effect. The
    // point is in screen coordinates, unlike BoxOf. A failed ASSERT here leaves this function and
    // not the test that called it, so the caller goes on to its next line.
    void Press(engine::GameObject& button) {
        auto* events = world().service<ui::EventSystem>();
        const auto at = button.GetComponent<ui::RectTransform>()->ScreenCentre();
        ASSERT_TRUE(at.has_value()) << button.name();
        events->PointerDown(ui::EventSystem::kMousePointer, *at);
        events->PointerUp(ui::EventSystem::kMousePointer, *at);
        game.Frames(1);
    }
    gametest::GameFixture game;
};

TEST(PlayerPanels, EachPlayerOfALevelHasAPanelClearOfTheSticksAndLabels) {
    Level level;
    // A wide phone, the reference shape and a tablet.
    const std::pair<int, int> windows[] = {{2340, 1080}, {1280, 720}, {1024, 768}};
    // Three windows, four scenes and four player counts make 48 layouts, all in the same running
    // game.
    for (const auto& [width, height] : windows) {
        for (const std::string scene : {"Game_level", "Game_level2", "Game_level3", "Game_level4"}) {
            for (int players = 1; players <= 4; ++players) {
                SCOPED_TRACE(scene + ", " + std::to_string(players) + " players, " + std::to_string(width) + "x" + std::to_string(height));
                level.Window(width, height);
                level.Enter(scene, players);
                std::vector<Group> groups{{"labels", {}}};
                // All three must exist in each level, because ExpectApart passes whatever was
                // found straight to BoxOf.
                for (const char* name : {"WaveTx", "ZombiesTx", "PauseBt"}) groups[0].parts.push_back(level.world().Find(name));
                // Level 1's first steps show under the wave label (hidden once seen).
                if (auto* steps = level.world().Find("Canvas")->transform().Find("FirstStepsObj")) {
                    groups[0].parts.push_back(&steps->gameObject());
                }
                for (int n = 1; n <= 4; ++n) {
                    const std::string number = std::to_string(n);
                    holdout::PlayerInterfaceScr* panel = level.panel(n);
                    // Checks both directions: with two players, panels 1 and 2 must exist and
                    // panels 3 and 4 must not.
                    ASSERT_EQ(panel != nullptr, n <= players) << "panel " << n << " only for a player in the level";
                    if (n > players) continue;
                    Group stick{"stick " + number, {level.world().Find("Joystick" + number)}};
                    // The spell holder is left out here because it gets its own group below.
                    // Listed in both, it would be reported as covering itself.
                    Elements(*stick.parts[0], stick.parts, "HeroesSpells");
                    groups.push_back(stick);
                    Group spells{"spells " + number, {level.world().Find("HeroesSpells" + number)}};
                    ASSERT_NE(spells.parts[0], nullptr) << "player " << n << " has a spell holder";
                    Elements(*spells.parts[0], spells.parts);
                    groups.push_back(spells);
                    if (panel == nullptr) continue;
                    // Ties the panel to the hero by number, so a panel wired to another player's
                    // hero fails even if its layout is right.
                    EXPECT_EQ(panel->HeroObj.get(), level.world().Find("Hero" + number + "Obj"));
                    auto* bar = panel->HeroObj->GetComponent<holdout::HpInObjectScr>();
                    ASSERT_NE(bar, nullptr);
                    EXPECT_NE(bar->HpRect.get(), nullptr) << "the hero's health shows on its panel";
                    EXPECT_EQ(panel->HeroesSpells.get(), spells.parts[0]) << "the panel holds its player's spells";
                    // The purse row at the top and the shop at the bottom are apart, so each is checked on its own.
                    Group purse{"purse " + number, {}}, shop{"shop " + number, {}};
                    for (engine::Transform* child : panel->transform().children()) {
                        engine::GameObject& part = child->gameObject();
                        // Already in the spells group, and the same object in two groups would
                        // overlap itself.
                        if (part.name().starts_with("HeroesSpells")) continue;
                        // The direct child decides the group and everything under it follows,
                        // whatever its own name. It has to be a reference, or the parts would go
                        // into a copy.
                        Group& into = InPurseRow(part) ? purse : shop;
                        into.parts.push_back(&part);
                        Elements(part, into.parts);
                    }
                    groups.push_back(purse);
                    groups.push_back(shop);
                }
                ASSERT_FALSE(HasFatalFailure());
                // Runs once all players are gathered, so one player's parts are checked against
                // another's too. Four players give 1 + 4 × 4 = 17 groups, which is 136 pairs.
                ExpectApart(groups);
            }
        }
    }
}

/// The walkable band between MapYMin and MapYMax as the level camera shows it, in canvas units.
ui::Rect WalkableBand(engine::World& world) {
    // Needs the Screen service, so Window must have been called, and a loaded level with a camera,
    // a Canvas and a GeneralObj.
    const auto* screen = world.service<ui::Screen>();
    const engine::Vector2 size{static_cast<float>(screen->width()), static_cast<float>(screen->height())};
    ui::Camera* camera = ui::Camera::Main(world);
    camera->aspect = size.x / size.y;  // as the window's renderer sets it
    const auto* canvas = world.Find("Canvas")->GetComponent<ui::Canvas>();
    const auto& general = *world.Find("GeneralObj")->GetComponent<holdout::GeneralScr>();
    // Read after the aspect is set, since the width of the view follows from it. The band takes
    // its left and right from the view and its bottom and top from the map limits.
    const ui::Rect view = camera->ViewRect();
    // World to screen to canvas, which ends in the units BoxOf uses, so the two can be compared
    // directly.
    const engine::Vector2 low = canvas->ScreenToCanvas(camera->WorldToScreen({view.min.x, general.MapYMin, 0}, size));
    const engine::Vector2 high = canvas->ScreenToCanvas(camera->WorldToScreen({view.max.x, general.MapYMax, 0}, size));
    // Sorting the corners keeps min below max whichever way an axis runs in the conversions.
    return {{std::min(low.x, high.x), std::min(low.y, high.y)}, {std::max(low.x, high.x), std::max(low.y, high.y)}};
}

/// The part of `band` the rectangles cover, as a share of its area (overlaps counted once).
float CoveredShare(const ui::Rect& band, const std::vector<ui::Rect>& rects) {
    // Cuts the band into vertical strips at each left and right edge. Within a strip a rectangle
    // spans the full width or is absent, so the strip's area is its covered height times its
    // width. Example: in a 10 by 10 band, one box with x 0 to 6, y 0 to 5 and another with x 4 to
    // 10, y 0 to 10 give strips of 20, 20 and 40, so 0.8.
    std::vector<ui::Rect> clipped;
    std::vector<float> xs{band.min.x, band.max.x};
    for (const ui::Rect& r : rects) {
        const ui::Rect c{{std::max(r.min.x, band.min.x), std::max(r.min.y, band.min.y)},
                         {std::min(r.max.x, band.max.x), std::min(r.max.y, band.max.y)}};
        // Clipping a rectangle that lies outside the band turns it inside out or flat. One that
        // merely touches the edge is dropped here as well.
        if (c.min.x >= c.max.x || c.min.y >= c.max.y) continue;
        clipped.push_back(c);
        xs.push_back(c.min.x);
        xs.push_back(c.max.x);
    }
    std::sort(xs.begin(), xs.end());
    float area = 0;
    // Equal edges make strips of no width, which add nothing, so duplicates need not be removed.
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        std::vector<std::pair<float, float>> spans;
        for (const ui::Rect& c : clipped) {
            // Exact comparison works because the cuts are copies of these same floats.
            if (c.min.x <= xs[i] && c.max.x >= xs[i + 1]) spans.emplace_back(c.min.y, c.max.y);
        }
        std::sort(spans.begin(), spans.end());
        // The top is the highest point covered so far and starts far below the canvas, so the
        // first span counts in full. Sorted spans 0 to 5 and 3 to 8 add 5 and then 3, not 5 again.
        float covered = 0, top = -1e9f;
        for (const auto& [from, to] : spans) {
            covered += std::max(0.0f, to - std::max(from, top));
            top = std::max(top, to);
        }
        area += covered * (xs[i + 1] - xs[i]);
    }
    // The band must have an area; the caller asserts its height before it gets here.
    return area / ((band.max.x - band.min.x) * (band.max.y - band.min.y));
}

/// Every element of the level interface that draws or takes a press and can show in this level: the shown
/// players' sticks and panels with their hidden parts, the labels; not the transient windows.
std::vector<engine::GameObject*> LevelInterface(engine::World& world) {
    std::vector<engine::GameObject*> all, drawn;
    for (engine::Transform* top : world.Find("Canvas")->transform().children()) {
        engine::GameObject& o = top->gameObject();
        // Hidden objects are left out at this top level alone, with all they hold. Further down
        // Elements takes them in, since they may appear during play.
        if (!o.activeSelf() || o.name() == "ConstructionShop") continue;
        all.push_back(&o);
        Elements(o, all);
    }
    for (engine::GameObject* o : all) {
        // The RectTransform is checked again because the top objects were added without that test.
        // Bare containers are left out: a panel spans the whole canvas and would count as covering
        // the road.
        if (o->GetComponent<ui::RectTransform>() != nullptr && (o->GetComponent<ui::Graphic>() != nullptr || IsButton(*o))) drawn.push_back(o);
    }
    return drawn;
}

TEST(PlayerPanels, NothingButTheAllowedCoversTheWalkableBand) {
    Level level;
    const std::pair<int, int> windows[] = {{1280, 720}, {2340, 1080}, {1024, 768}};
    for (const std::string scene : {"Game_level", "Game_level2", "Game_level3", "Game_level4"}) {
        for (int players = 1; players <= 4; ++players) {
            for (const auto& [width, height] : windows) {
                SCOPED_TRACE(scene + ", " + std::to_string(players) + " players, " + std::to_string(width) + "x" + std::to_string(height));
                level.Window(width, height);
                level.Enter(scene, players);
                const ui::Rect band = WalkableBand(level.world());
                // A flat or missing band would overlap nothing and let the checks below pass
                // without proving anything.
                ASSERT_GT(band.max.y - band.min.y, 100) << "the band shows";
                std::vector<ui::Rect> rects;
                for (engine::GameObject* o : LevelInterface(level.world())) {
                    rects.push_back(BoxOf(*o));
                    // Names each offender; the parent can be read because all these elements lie
                    // below the Canvas.
                    EXPECT_FALSE(rects.back().Overlaps(band)) << o->name() << " under " << o->transform().parent()->gameObject().name() << " covers the road";
                }
                const float share = CoveredShare(band, rects);
                // Exact zero is reasonable here: when all rectangles are clipped away, no strip
                // adds to the area.
                EXPECT_EQ(share, 0.0f);
                // With this variable set to a file name, each layout appends a line such as
                // "Game_level 1 1280x720 0.0000". Append mode keeps the lines of earlier layouts
                // and runs.
                if (const char* out = std::getenv("HOLDOUT_BAND_SHARES")) {
                    std::FILE* f = std::fopen(out, "a");
                    std::fprintf(f, "%s %d %dx%d %.4f\n", scene.c_str(), players, width, height, share);
                    std::fclose(f);
                }
            }
        }
    }
}

TEST(PlayerPanels, PursesAlongTheTopShopsAtTheEdgesSpellsOnTheirSide) {
    Level level;
    for (const std::string scene : {"Game_level", "Game_level2", "Game_level3", "Game_level4"}) {
        SCOPED_TRACE(scene);
        level.Enter(scene, 4);
        ASSERT_NE(level.panel(1), nullptr);
        const ui::Rect screen = BoxOf(level.panel(1)->gameObject());  // the panel spans the canvas
        const ui::Rect wave = BoxOf(*level.world().Find("WaveTx"));
        const ui::Rect pause = BoxOf(*level.world().Find("PauseBt"));
        const float middle = (screen.min.x + screen.max.x) / 2;
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE("player " + std::to_string(n));
            const std::string number = std::to_string(n);
            // Odd players have the left half and even players the right. Together with the top
            // flag below, each player gets a corner: 1 and 2 the upper ones, 3 and 4 the lower.
            const bool left = n % 2 == 1;
            engine::GameObject& joystick = *level.world().Find("Joystick" + number);
            const ui::Rect fire = BoxOf(joystick.transform().Find("Fire" + number + "Bt")->gameObject());  // hidden for keys
            const ui::Rect stick = BoxOf(joystick);
            engine::GameObject* holder = level.world().Find("HeroesSpells" + number);
            ASSERT_NE(holder, nullptr);
            const ui::Rect spells = BoxOf(*holder);
            for (const ui::Rect& own : {fire, stick, spells}) {
                // A box may reach the middle line but not cross it.
                EXPECT_TRUE(left ? own.max.x <= middle : own.min.x >= middle) << "the controls stay on their player's side";
            }
            // Compares horizontal centres only. A holder from 40 to 240 and a stick from 60 to 260
            // have centres 140 and 160, which is 20 apart and passes.
            EXPECT_LT(std::abs((spells.min.x + spells.max.x) / 2 - (stick.min.x + stick.max.x) / 2), 100) << "the spells sit by the stick";
            // Collects what must be big enough to touch: all under the spell holder, then the shop
            // parts found in the loop below. Purse parts are not added.
            std::vector<engine::GameObject*> buttons;
            Elements(*holder, buttons);
            holdout::PlayerInterfaceScr* panel = level.panel(n);
            ASSERT_NE(panel, nullptr);
            const bool top = n <= 2;
            for (engine::Transform* child : panel->transform().children()) {
                engine::GameObject& part = child->gameObject();
                if (part.name().starts_with("HeroesSpells")) continue;
                const ui::Rect box = BoxOf(part);
                if (!top) {
                    // Players 3 and 4: purse and shop in the strip under the road, in their own bottom corner.
                    EXPECT_LT(box.max.y, screen.min.y + 80) << part.name() << " along the bottom";
                    EXPECT_TRUE(left ? box.max.x <= middle : box.min.x >= middle) << part.name() << " on its side";
                    if (InPurseRow(part)) {
                        // The gap to the player's own outer edge, mirrored for the right side.
                        EXPECT_LT(left ? box.min.x - screen.min.x : screen.max.x - box.max.x, 60) << part.name() << " in the corner";
                    }
                    if (!InPurseRow(part)) buttons.push_back(&part);
                } else if (InPurseRow(part)) {
                    // The weapon box is the row's second line, under the health bar.
                    EXPECT_GT(box.min.y, screen.max.y - (part.name() == "WeaponObj" ? 110 : 80)) << part.name() << " along the top";
                    if (left) {
                        EXPECT_LT(box.max.x, wave.min.x) << part.name() << " left of the wave label";
                    } else {
                        EXPECT_GT(box.min.x, wave.max.x) << part.name() << " right of the wave label";
                        EXPECT_LT(box.max.x, pause.min.x) << part.name() << " left of the pause button";
                    }
                } else {
                    // Canvas y grows upwards, so the top of the part must lie more than 100 units
                    // under the top of the screen.
                    EXPECT_LT(box.max.y, screen.max.y - 100) << part.name() << " below the purse row";
                    EXPECT_LT(left ? box.min.x - screen.min.x : screen.max.x - box.max.x, 120) << part.name() << " at its screen edge";
                    // Measured against the joystick's own rectangle, without the fire button or
                    // other children.
                    EXPECT_TRUE(left ? box.max.x < stick.min.x : box.min.x > stick.max.x) << part.name() << " beside the stick, not over it";
                    buttons.push_back(&part);
                }
            }
            for (const engine::GameObject* button : buttons) {
                // The list also holds icons and labels, which have no size to meet.
                if (!IsButton(*button)) continue;
                const ui::Rect box = BoxOf(*button);
                // The shorter side counts, so a 200 by 50 button fails.
                EXPECT_GE(std::min(box.max.x - box.min.x, box.max.y - box.min.y), 56) << button->name() << " is big enough to touch";
            }
        }
    }
}

TEST(PlayerPanels, TheSecondPlayerBuysAWeaponWithThePointer) {
    Level level;
    level.Enter("Game_level", 2);
    holdout::PlayerInterfaceScr* panel = level.panel(2);
    ASSERT_NE(panel, nullptr);
    // The first purse is empty and the second is not, so a purchase charged to the wrong purse
    // cannot pass unnoticed.
    level.general().Money = 0;
    level.general().Money2 = 100;
    engine::GameObject& buy = *panel->BuyWeaponObj.get();
    EXPECT_FALSE(buy.activeSelf()) << "the shop starts closed";
    level.Press(panel->gameObject().transform().Find("ShopBt")->gameObject());
    ASSERT_TRUE(buy.activeSelf());
    level.game.Frames(2);
    // Both balances are read just before the purchase, so what the frames above did to them does
    // not matter.
    const float money = level.general().Money;
    const float money2 = level.general().Money2;
    // Weapons count from 1 and the list from 0, so index 1 is the price of weapon 2, which the
    // hero holds after the press.
    const float price = static_cast<float>(panel->WeaponsCost.at(1));
    ASSERT_GE(money2, price);
    level.Press(buy);
    auto* hero = panel->HeroObj->GetComponent<holdout::HeroScr>();
    EXPECT_FLOAT_EQ(level.general().Money2, money2 - price);
    EXPECT_FLOAT_EQ(level.general().Money, money);
    EXPECT_EQ(hero->Weapon, 2);
    // The purchase must not raise the weapon on the other player's panel.
    EXPECT_EQ(level.panel(1)->WeaponLevel, 1);
}

/// The shown labels of the level that read `text`.
int LabelsReading(engine::World& world, const std::string& text) {
    int count = 0;
    for (engine::GameObject* o : world.objects()) {
        const auto* label = o->GetComponent<ui::Text>();
        // Needs the label and all its parents to be active, and the whole text to be equal.
        if (label != nullptr && o->activeInHierarchy() && label->text == text) ++count;
    }
    return count;
}

TEST(PlayerPanels, EachPanelShowsThePurseItSpendsAndPanelTwoTheMarkersOfThePlayersWhoShareIt) {
    Level level;
    for (const std::string scene : {"Game_level", "Game_level2", "Game_level3", "Game_level4"}) {
        for (int players = 1; players <= 4; ++players) {
            SCOPED_TRACE(scene + ", " + std::to_string(players) + " players");
            level.Enter(scene, players);
            // Two unlike amounts tell the purses apart. The frame that follows lets the labels
            // take up the new values.
            level.general().Money = 1234;
            level.general().Money2 = 5678;
            level.game.Frames(1);
            EXPECT_EQ(LabelsReading(level.world(), "1234"), 1) << "player 1's purse, on his panel only";
            // Player 1 has his own purse and the rest share the second: one player gives 0 labels,
            // four give 3.
            EXPECT_EQ(LabelsReading(level.world(), "5678"), players - 1) << "the second purse, on the panel of each player who spends it";
            if (players < 2) continue;
            engine::Transform& panel2 = level.panel(2)->gameObject().transform();
            // The markers are present on the panel whatever the count, and just their active state
            // changes: both off for two players, the first on for three, both on for four.
            EXPECT_EQ(panel2.Find("Marker3")->gameObject().activeSelf(), players >= 3);
            EXPECT_EQ(panel2.Find("Marker4")->gameObject().activeSelf(), players >= 4);
            EXPECT_FALSE(level.panel(1)->gameObject().transform().Find("Marker3")->gameObject().activeSelf());
            if (players >= 3) {
                EXPECT_FALSE(level.panel(3)->gameObject().transform().Find("Marker3")->gameObject().activeSelf());
            }
        }
    }
}

TEST(PlayerPanels, BarricadesAreBoughtConfirmedAndCancelledWithTheKeys) {
    Level level;
    level.Enter("Game_level", 2);
    auto script = std::make_shared<input::ScriptedInput>();
    level.world().service<input::InputSystem>()->AddSource(script);
    // Runs frames after the tap so that the panel has handled it before the next check.
    auto tap = [&](const std::string& button) {
        script->TapButton(button);
        level.game.Frames(2);
    };
    holdout::PlayerInterfaceScr* panel = level.panel(2);
    ASSERT_NE(panel, nullptr);
    auto* hero = panel->HeroObj->GetComponent<holdout::HeroScr>();
    level.general().Money = 0;
    // The second purse goes 100, 40 after the first purchase, 40 after accepting, 10 after the
    // next, 40 after cancelling, 10 again, and 40 once the shop closes.
    level.general().Money2 = 100;
    tap("Shop2");
    ASSERT_TRUE(panel->BuyBarricadeObj->activeSelf());
    tap("BuyBarricade2");
    EXPECT_FLOAT_EQ(level.general().Money2, 40) << "100 buys the best barricade, at 60";
    ASSERT_NE(hero->PendingPreview(), nullptr);
    EXPECT_TRUE(panel->AcceptBuildObj->activeSelf());
    EXPECT_TRUE(panel->CancelBuildObj->activeSelf());

    // Counted while the preview is waiting, so the one extra item must come from accepting.
    const std::size_t items = level.world().FindGameObjectsWithTag("Items").size();
    tap("AcceptBuild2");
    EXPECT_EQ(hero->PendingPreview(), nullptr);
    EXPECT_EQ(level.world().FindGameObjectsWithTag("Items").size(), items + 1) << "the barricade stands";
    // The price is taken when the barricade is chosen; accepting it costs nothing more.
    EXPECT_FLOAT_EQ(level.general().Money2, 40);
    EXPECT_TRUE(panel->BuyBarricadeObj->activeSelf());
    EXPECT_FALSE(panel->AcceptBuildObj->activeSelf());

    tap("BuyBarricade2");
    EXPECT_FLOAT_EQ(level.general().Money2, 10) << "40 buys the first, at 30";
    tap("CancelBuild2");
    EXPECT_FLOAT_EQ(level.general().Money2, 40);
    EXPECT_EQ(hero->PendingPreview(), nullptr);

    tap("BuyBarricade2");
    // The same button opens and closes the shop, and it is open at this point.
    tap("Shop2");
    EXPECT_FLOAT_EQ(level.general().Money2, 40) << "closing the shop gives a waiting barricade back";
    EXPECT_EQ(hero->PendingPreview(), nullptr);
    EXPECT_FALSE(panel->BuyBarricadeObj->activeSelf());
    EXPECT_FLOAT_EQ(level.general().Money, 0);
}

TEST(PlayerPanels, PlayersThreeAndFourBuyWithTheirPadsFromTheSecondPurse) {
    Level level;
    level.Enter("Game_level", 4);
    auto pads = std::make_shared<input::ScriptedInput>();
    level.world().service<input::InputSystem>()->AddSource(pads);
    auto tap = [&](const std::string& button) {
        pads->TapButton(button);
        level.game.Frames(2);
    };
    // Both players use the same level, so what player 3 built is still there for player 4.
    for (int n = 3; n <= 4; ++n) {
        SCOPED_TRACE("player " + std::to_string(n));
        const std::string number = std::to_string(n);
        holdout::PlayerInterfaceScr* panel = level.panel(n);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->HeroObj.get(), level.world().Find("Hero" + number + "Obj"));
        auto* hero = panel->hero();
        level.general().Money = 0;
        // Filled again for each player, so the second does not depend on what the first spent.
        level.general().Money2 = 1000;
        tap("Shop" + number);
        ASSERT_TRUE(panel->BuyWeaponObj->activeSelf()) << "the pad's shop button opens this panel's shop";
        const float price = static_cast<float>(panel->WeaponsCost.at(1));
        tap("BuyWeapon" + number);
        EXPECT_EQ(hero->Weapon, 2) << "the weapon goes to this player's hero";
        EXPECT_FLOAT_EQ(level.general().Money2, 1000 - price);

        // Index 1 is the reserve of weapon 2, the one just bought.
        hero->WeaponAmmo.at(1) = 0;  // the reserve runs out: the cartridge button shows
        level.game.Frames(2);
        ASSERT_TRUE(panel->BuyAmmoObj->activeSelf());
        const float before = level.general().Money2;
        tap("BuyAmmo" + number);
        EXPECT_GT(hero->WeaponAmmo.at(1), 0);
        EXPECT_LT(level.general().Money2, before);

        // Away from the barricade player 3 placed, so this one fits.
        engine::Transform& at = hero->gameObject().transform();
        // Player 3 moves by 0 and player 4 by 400.
        at.setPosition(at.position() + engine::Vector3{400.0f * static_cast<float>(n - 3), 0, 0});
        const std::size_t items = level.world().FindGameObjectsWithTag("Items").size();
        const float beforeBarricade = level.general().Money2;
        tap("BuyBarricade" + number);
        ASSERT_NE(hero->PendingPreview(), nullptr) << "the barricade waits beside this hero";
        EXPECT_LT(level.general().Money2, beforeBarricade);
        tap("AcceptBuild" + number);
        EXPECT_EQ(level.world().FindGameObjectsWithTag("Items").size(), items + 1) << "the barricade stands";
        // Closes the shop again before the next player's turn.
        tap("Shop" + number);
        EXPECT_FLOAT_EQ(level.general().Money, 0) << "the first purse is never touched";
    }
    // The purchases of players 3 and 4 must leave the first two heroes with their starting weapon.
    EXPECT_EQ(level.panel(1)->hero()->Weapon, 1);
    EXPECT_EQ(level.panel(2)->hero()->Weapon, 1);
}

}  // namespace playerpanels
