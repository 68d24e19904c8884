/*
 * Checks tab groups in which a tab drives the page at its own position. A press goes through the
 * tab's ExecuteScriptScr to ToggleClick, which marks the pressed tab yellow, turns its siblings
 * white and shows only the page with the tab's index; Toggle, called by name, changes the mark of
 * its own tab alone. The fixture holds one group with pages and one without, and the state is read
 * from image colours, ToggleOn and the pages' active flags.
 */
#include "menus/ButtonToggle.h"

#include "platform/ui/Image.h"
#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

// The components are bytes divided by 255: green is 235 / 255 = 0.92156863 and blue is 4 / 255 =
// 0.015686275.
constexpr engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr engine::Color kWhite = engine::Color::white();

/// Group > Pages > P0 P1 P2 (P2 hidden), Tabs > T0 (on) T1 T2; and a group of two tabs without
/// pages: Bare > BareTabs > B0 B1.
struct ButtonToggleTest : ::testing::Test, MenuTestWorld {
    ButtonToggleTest() : MenuTestWorld(Data::InMemory) {
        // The start colour #336699 is neither yellow nor white, so a tab that was left alone can
        // be told from one that was marked or unmarked.
        auto tab = [](const std::string& name, int x, bool on) {
            return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" +
                   std::to_string(x) + R"(, 0], "sizeDelta": [100, 50]}, {"type": "Image", "color": "#336699"},
                   {"type": "Button"}, {"type": "ButtonToggle", "ToggleOn": )" + (on ? "true" : "false") + R"(},
                   {"type": "ExecuteScriptScr", "exestruct": [{"_Object": "Self", "__Script": "ButtonToggle",
                    "___Method": "ToggleClick", "____Parametr": ""}]}]})";
        };
        auto page = [](const std::string& name, bool active) {
            return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + "}";
        };
        // P0 and P1 both start active, a state that no tab click leaves behind, so the tests can
        // see whether the pages were touched.
        PutScene("Main_level", GeneralObject() + R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Group", "children": [{"name": "Pages", "children": [)" +
                                   page("P0", true) + ", " + page("P1", true) + ", " + page("P2", false) +
                                   R"(]}, {"name": "Tabs", "children": [)" + tab("T0", -200, true) + ", " +
                                   tab("T1", 0, false) + ", " + tab("T2", 200, false) + R"(]}]},
            {"name": "Bare", "children": [{"name": "BareTabs", "children": [)" +
                                   tab("B0", -200, false) + ", " + tab("B1", 0, false) + "]}]}]}");
        Open("Main_level");
        audio->ClearLog();
    }
    engine::Color Tint(const std::string& path) const { return AtPath(path).GetComponent<ui::Image>()->color; }
    ButtonToggle& Tab(const std::string& path) const { return *AtPath(path).GetComponent<ButtonToggle>(); }
    bool Shown(const std::string& page) const { return AtPath("Canvas/Group/Pages/" + page).activeSelf(); }
};

TEST_F(ButtonToggleTest, OnStartTheTabMarkedOnIsYellowAndThePagesStayAsTheyWere) {
    EXPECT_EQ(Tint("Canvas/Group/Tabs/T0"), kYellow);
    EXPECT_EQ(Tint("Canvas/Group/Tabs/T1"), (engine::Color::rgb8(0x33, 0x66, 0x99)));
    // The index counts from 0 among the siblings under Tabs, so the third tab has 2 and goes with
    // P2.
    EXPECT_EQ(Tab("Canvas/Group/Tabs/T2").index, 2);
    EXPECT_TRUE(Shown("P0"));
    EXPECT_TRUE(Shown("P1"));
    EXPECT_FALSE(Shown("P2"));
}

TEST_F(ButtonToggleTest, ClickingTheThirdTabSelectsItAloneAndShowsItsPageAlone) {
    ASSERT_TRUE(Press("T2"));
    for (const char* t : {"T0", "T1"}) {
        EXPECT_EQ(Tint(std::string("Canvas/Group/Tabs/") + t), kWhite) << t;
        EXPECT_FALSE(Tab(std::string("Canvas/Group/Tabs/") + t).ToggleOn) << t;
    }
    EXPECT_EQ(Tint("Canvas/Group/Tabs/T2"), kYellow);
    EXPECT_TRUE(Tab("Canvas/Group/Tabs/T2").ToggleOn);
    EXPECT_FALSE(Shown("P0"));
    EXPECT_FALSE(Shown("P1"));
    EXPECT_TRUE(Shown("P2"));
    const auto clicks = Heard(25);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(clicks[0].keep) << "the click cue outlives a scene change";
    // The other group is not touched.
    EXPECT_EQ(Tint("Canvas/Bare/BareTabs/B0"), (engine::Color::rgb8(0x33, 0x66, 0x99)));
}

TEST_F(ButtonToggleTest, AGroupWithoutPagesOnlyMarksItsTabs) {
    ASSERT_TRUE(Press("B1"));
    EXPECT_EQ(Tint("Canvas/Bare/BareTabs/B0"), kWhite);
    EXPECT_EQ(Tint("Canvas/Bare/BareTabs/B1"), kYellow);
    // BareTabs stands where the other group has its Pages, as first child, and must not be hidden
    // as if it were a page.
    EXPECT_TRUE(AtPath("Canvas/Bare/BareTabs").activeSelf());
}

TEST_F(ButtonToggleTest, ToggleByNameTintsTheTabWithoutTouchingThePages) {
    ButtonToggle& t1 = Tab("Canvas/Group/Tabs/T1");
    struct Case {
        const char* argument;
        bool on;
    };
    // Of these strings only "0", the empty one and "false" turn the tab off; even "x" turns it on.
    // The "1" stands between the off values so that "false" has a lit tab to switch off.
    const Case cases[] = {{"true", true}, {"x", true}, {"0", false}, {"", false}, {"1", true}, {"false", false}};
    for (const Case& c : cases) {
        EXPECT_TRUE(t1.Call("Toggle", std::string(c.argument)));
        EXPECT_EQ(t1.ToggleOn, c.on) << c.argument;
        EXPECT_EQ(Tint("Canvas/Group/Tabs/T1"), c.on ? kYellow : kWhite) << c.argument;
    }
    EXPECT_EQ(Tint("Canvas/Group/Tabs/T0"), kYellow) << "the other tabs keep their marks";
    EXPECT_TRUE(Shown("P0"));
    EXPECT_FALSE(Shown("P2"));
    EXPECT_TRUE(Heard(25).empty());
}

}  // namespace
}  // namespace holdout
