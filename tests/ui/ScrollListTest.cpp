/*
 * Drives a scrolling list of buttons through direct calls, the wheel, dragging and row-to-row
 * steps. The fixture builds the canvas, the list and its arrows, and AddRows fills it and records
 * clicks by row name. Scrolling moves by whole rows: the list switches on the rows of the current
 * page, switches the others off and places the page from the top. Pointer input goes through the
 * event system, so these tests also cover how a row hands the wheel or a drag over to its list.
 */
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollList.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vector2;
using uitest::UiFixture;

namespace {

/// A list 400 × 300 canvas units at the centre of a 1280 × 720 canvas, showing three rows of 100
/// at once, with `count` rows that are buttons and an up and a down arrow beside it.
struct List : UiFixture {
    // The order of these members matters: they are built from top to bottom, and MakeList uses the
    // canvas. It must not touch clicks, which is built after it.
    ui::Canvas& canvas = MakeCanvas();
    ui::EventSystem& events = *world->service<ui::EventSystem>();
    ui::ScrollList& list = MakeList();
    std::vector<std::string> clicks;

    ui::ScrollList& MakeList() {
        auto& rt = Element("List", canvas.transform(), {0, 0}, {400, 300});
        // Fully transparent, but it gives the list an image of its own, so the pointer can meet
        // the list in the gaps beside the rows.
        rt.gameObject().AddComponent<ui::Image>().color = engine::Color{0, 0, 0, 0};
        auto& l = rt.gameObject().AddComponent<ui::ScrollList>();
        l.RowSpacing = 100;
        l.VisibleRows = 3;
        l.UpObj = &Element("Up", canvas.transform(), {250, 100}, {40, 40}).gameObject();
        l.DownObj = &Element("Down", canvas.transform(), {250, -100}, {40, 40}).gameObject();
        return l;
    }
    void AddRows(int count) {
        for (int i = 0; i < count; ++i) {
            // Numbering goes on from the rows already there, so adding 2 and then 6 gives Row0 to
            // Row7 without a repeated name.
            const std::string name = "Row" + std::to_string(list.rows().size());
            auto& row = Element(name, list.transform(), {0, 0}, {380, 80});
            row.gameObject().AddComponent<ui::Image>();
            // The name is captured by value because it ends with this pass of the loop; the
            // fixture is captured by pointer and has to stay where it is.
            row.gameObject().AddComponent<ui::Button>().onClick.AddListener([this, name] { clicks.push_back(name); });
        }
        // Lays out right away so that a test can look at the rows without running a frame.
        list.Layout();
    }
    /// The names of the rows switched on, top to bottom.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (engine::GameObject* row : list.rows()) {
            if (row->activeSelf()) out.push_back(row->name());
        }
        return out;
    }
    // Ask for a row that is shown, as the lookup doesn't find rows that are switched off.
    float Y(const std::string& row) const {
        return world->Find(row)->GetComponent<ui::RectTransform>()->anchoredPosition().y;
    }
    // The window has the size of the canvas, so the scale is 1 and just the origin and the
    // direction of y change: (0, 100) becomes pixel (640, 260).
    static Vector2 Px(Vector2 canvasPoint) { return {640 + canvasPoint.x, 360 - canvasPoint.y}; }
};

using Names = std::vector<std::string>;

}  // namespace

TEST(ScrollList, ShowsAPageOfRowsFromTheTopAndScrollsWithinTheEnds) {
    List f;
    f.AddRows(2);
    EXPECT_EQ(f.Shown(), (Names{"Row0", "Row1"}));
    EXPECT_FALSE(f.list.UpObj->activeSelf());
    EXPECT_FALSE(f.list.DownObj->activeSelf()) << "nothing more to scroll to";
    f.AddRows(6);
    EXPECT_EQ(f.Shown(), (Names{"Row0", "Row1", "Row2"}));
    EXPECT_FLOAT_EQ(f.Y("Row0"), 100);  // the top of a list 300 high, half a row down
    EXPECT_FLOAT_EQ(f.Y("Row2"), -100);
    EXPECT_TRUE(f.list.DownObj->activeSelf());

    struct Step {
        int by;
        Names shown;
    };
    // With eight rows and three visible, the first row shown stays between 0 and 8 - 3 = 5. The
    // steps take it to 1, to 5 instead of 11, to 3, and to 0 instead of -7.
    const std::vector<Step> steps = {
        {1, {"Row1", "Row2", "Row3"}},
        {10, {"Row5", "Row6", "Row7"}},  // stops with a full page at the end
        {-2, {"Row3", "Row4", "Row5"}},
        {-10, {"Row0", "Row1", "Row2"}},
    };
    for (const Step& s : steps) {
        f.list.ScrollBy(s.by);
        EXPECT_EQ(f.Shown(), s.shown) << s.by;
        EXPECT_FLOAT_EQ(f.Y(s.shown.front()), 100) << "the top row shown stands at the top";
    }
    f.list.ScrollBy(5);
    EXPECT_TRUE(f.list.UpObj->activeSelf());
    EXPECT_FALSE(f.list.DownObj->activeSelf());
}

TEST(ScrollList, RowsThatGoAwayPullTheListBackToAFullPage) {
    List f;
    f.AddRows(10);
    f.list.ScrollBy(7);
    ASSERT_EQ(f.Shown(), (Names{"Row7", "Row8", "Row9"}));
    // Rows out of view are switched off (Find does not see them): taken from the list by name.
    for (const char* gone : {"Row9", "Row8", "Row7", "Row6", "Row2"}) {
        for (engine::GameObject* row : f.list.rows()) {
            if (row->name() == gone) f.world->Destroy(row);
        }
    }
    // Five rows are left: Row0, Row1, Row3, Row4 and Row5. The first shown was 7 and is pulled
    // back to 5 - 3 = 2, which is Row3.
    f.Frames(1);
    EXPECT_EQ(f.Shown(), (Names{"Row3", "Row4", "Row5"}));
    EXPECT_EQ(f.list.firstShown(), 2);
}

TEST(ScrollList, TheWheelOverARowOrTheListScrollsIt) {
    List f;
    f.AddRows(6);
    EXPECT_TRUE(f.events.Scroll(List::Px({0, 100}), 1)) << "over a row: the row passes it to its list";
    EXPECT_EQ(f.list.firstShown(), 1);
    // Rows are 380 wide and reach to x = 190, the list to 200, so x = 195 meets the list and no
    // row.
    EXPECT_TRUE(f.events.Scroll(List::Px({195, 0}), 2)) << "over the list between rows";
    EXPECT_EQ(f.list.firstShown(), 3);
    EXPECT_TRUE(f.events.Scroll(List::Px({0, 0}), -1));
    EXPECT_EQ(f.list.firstShown(), 2);
    EXPECT_FALSE(f.events.Scroll(List::Px({500, 300}), 1)) << "outside the list nothing takes it";
    EXPECT_EQ(f.list.firstShown(), 2);
    EXPECT_TRUE(f.clicks.empty());
}

TEST(ScrollList, ADragBegunOnARowScrollsTheListAndClicksNothing) {
    List f;
    f.AddRows(6);
    const int mouse = ui::EventSystem::kMousePointer;
    f.events.PointerDown(mouse, List::Px({0, -100}));  // on Row2
    f.events.PointerMove(mouse, List::Px({0, -95}));   // a shake is no drag
    EXPECT_EQ(f.list.firstShown(), 0);
    EXPECT_NE(f.events.pressTarget(mouse), &f.list);
    // The pull is measured from the press, not from the last move: 150 units are 1.5 rows, rounded
    // to 2. The next move leaves 40 units, 0.4 of a row, which rounds to 0.
    f.events.PointerMove(mouse, List::Px({0, 50}));  // pulled up one and a half rows
    EXPECT_EQ(f.events.pressTarget(mouse), &f.list) << "the list took the press over";
    EXPECT_EQ(f.list.firstShown(), 2);
    f.events.PointerMove(mouse, List::Px({0, -60}));  // and back down a little
    EXPECT_EQ(f.list.firstShown(), 0);
    f.events.PointerMove(mouse, List::Px({0, 100}));
    f.events.PointerUp(mouse, List::Px({0, 100}));
    EXPECT_EQ(f.list.firstShown(), 2);
    EXPECT_TRUE(f.clicks.empty()) << "a drag clicks no row";

    // A finger drags on the list between the rows too; a plain tap still clicks.
    f.events.PointerDown(3, List::Px({195, 0}));
    // Pulling down by 100 goes back one row, from 2 to 1. Row2 is then in the middle of the page,
    // at (0, 0), where the tap below lands.
    f.events.PointerMove(3, List::Px({195, -100}));
    f.events.PointerUp(3, List::Px({195, -100}));
    EXPECT_EQ(f.list.firstShown(), 1);
    f.events.PointerDown(mouse, List::Px({0, 0}));
    f.events.PointerUp(mouse, List::Px({0, 0}));
    EXPECT_EQ(f.clicks, (Names{"Row2"}));
}

TEST(ScrollList, NeighbourGoesRowByRowScrollingTheNextIn) {
    List f;
    f.AddRows(5);
    engine::GameObject* row = f.list.rows().front();
    std::vector<std::string> walked;
    // Past the last row there is no neighbour, and the null result ends the walk.
    while (engine::GameObject* next = f.list.Neighbour(*row, 1)) {
        EXPECT_TRUE(next->activeSelf()) << next->name() << " is scrolled into view";
        walked.push_back(next->name());
        row = next;
    }
    EXPECT_EQ(walked, (Names{"Row1", "Row2", "Row3", "Row4"}));
    EXPECT_EQ(f.Shown(), (Names{"Row2", "Row3", "Row4"}));
    // A step may be longer than one row: four back from Row4 is Row0, and the page jumps with it.
    EXPECT_EQ(f.list.Neighbour(*row, -4)->name(), "Row0");
    EXPECT_EQ(f.Shown(), (Names{"Row0", "Row1", "Row2"}));
    EXPECT_EQ(ui::ScrollList::Of(*row), &f.list);
    EXPECT_EQ(f.list.Neighbour(*f.list.UpObj, 1), nullptr) << "not a row of the list";
}
