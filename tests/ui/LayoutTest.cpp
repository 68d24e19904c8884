/*
 * Pins down how rectangles are placed on a canvas and how the canvas is sized from the window. The
 * RectTransform tests set anchors, pivot, size and anchored position, then compare canvas corners
 * or the object's position with worked numbers. The Canvas tests check the scale, the pixel
 * conversion and the moments at which a layout runs. Setters take effect on the element itself at
 * once, while a change to a parent, the canvas or the screen reaches the elements under it at the
 * next Layout call or frame.
 */
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

using engine::Vector2;
using uitest::UiFixture;

namespace {

// The text in what names the table row, since one assertion serves many cases. The tolerance is
// absolute, a thousandth of a unit on either axis.
void ExpectNearPoint(Vector2 got, Vector2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

}  // namespace

TEST(RectTransform, PlacesElementsByAnchorsPivotAndSize) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vector2 min, max;  // on a 1280 × 720 canvas centred on 0
    };
    // The anchors pick a point or span on the parent, the size is that span plus sizeDelta, and
    // the pivot lands at the anchor plus the anchored position. For the top right corner the
    // anchor is (640, 360), so the pivot is at (630, 350) and a 100 × 50 box with pivot (1, 1)
    // starts at (530, 300). When stretched, sizeDelta adds to the span: 1280 - 20 = 1260 wide,
    // from -630 to 630.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100}, {0, 0}, {200, 100}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {530, 300}, {630, 350}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-630, -340}, {630, 340}},
        {"left middle", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {100, 60}, {-620, -30}, {-520, 30}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {-640, -350}, {640, -270}},
        {"pivot at its corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {0, 0}, {100, 100}},
    };
    for (const Case& c : cases) {
        UiFixture f;
        auto& canvas = f.MakeCanvas();
        auto& rt = f.world->CreateObject("E", &canvas.transform()).AddComponent<ui::RectTransform>();
        rt.setAnchorMin(c.anchorMin);
        rt.setAnchorMax(c.anchorMax);
        rt.setPivot(c.pivot);
        rt.setSizeDelta(c.sizeDelta);
        rt.setAnchoredPosition(c.anchored);
        // Read with no Layout call in between, so the corners have to follow the setters directly.
        // Index 0 is the lower left corner and index 2 the upper right.
        const auto corners = rt.CanvasCorners();
        ExpectNearPoint(corners[0], c.min, c.what);
        ExpectNearPoint(corners[2], c.max, c.what);
        // The object itself sits at its pivot.
        const Vector2 pivotAt{c.min.x + (c.max.x - c.min.x) * c.pivot.x, c.min.y + (c.max.y - c.min.y) * c.pivot.y};
        ExpectNearPoint(Vector2(rt.transform().position()), pivotAt, c.what);
    }
}

TEST(RectTransform, ChildrenFollowTheirParentsRectangleAndScale) {
    UiFixture f;
    auto& canvas = f.MakeCanvas();
    auto& parent = f.Element("Panel", canvas.transform(), {100, 0}, {200, 200});
    // The scale applies to the panel's content as well. The panel's corner is (100, 100) in its
    // own space, so the child covers 50 to 100 there, which is 100 + 2 × 50 = 200 to 100 + 2 × 100
    // = 300 across the canvas.
    parent.transform().setLocalScale({2, 2, 1});
    auto& child = f.world->CreateObject("Corner", &parent.transform()).AddComponent<ui::RectTransform>();
    child.setAnchorMin({1, 1});
    child.setAnchorMax({1, 1});
    child.setPivot({1, 1});
    child.setSizeDelta({50, 50});
    child.setAnchoredPosition({0, 0});
    const auto corners = child.CanvasCorners();
    ExpectNearPoint(corners[0], {200, 100}, "lower left");
    ExpectNearPoint(corners[2], {300, 200}, "upper right");

    // Growing the parent moves the corner child at the next layout.
    parent.setSizeDelta({300, 300});
    // A child isn't moved by its parent's setter, so the layout has to run first. The corner is
    // then at 150 in the panel, and 100 + 2 × 150 = 400 across the canvas.
    canvas.Layout();
    ExpectNearPoint(child.CanvasCorners()[2], {400, 300}, "after growing");
}

TEST(RectTransform, BoundsHoldARotatedElementAndOverlapNeedsSharedArea) {
    UiFixture f;
    auto& canvas = f.MakeCanvas();
    auto& tilted = f.Element("Tilted", canvas.transform(), {0, 0}, {100, 100});
    tilted.transform().setLocalRotation(engine::Quaternion::EulerZ(45));
    const ui::Rect bounds = tilted.CanvasBounds();
    // Turned by 45 degrees, a square of side 100 reaches half its diagonal from the centre, about
    // 70.7 units, so the bounds are larger than the element's own size.
    const float half = 50 * std::sqrt(2.0f);
    ExpectNearPoint(bounds.min, {-half, -half}, "rotated lower left");
    ExpectNearPoint(bounds.max, {half, half}, "rotated upper right");

    const ui::Rect a{{0, 0}, {10, 10}};
    // Touching edges don't count as an overlap, so neighbours laid side by side stay apart. Both
    // orders are tried below because the answer must not depend on which rectangle asks.
    const struct {
        ui::Rect other;
        bool overlaps;
    } cases[] = {
        {{{5, 5}, {15, 15}}, true},    // corners cross
        {{{2, 2}, {8, 8}}, true},      // inside
        {{{10, 0}, {20, 10}}, false},  // shares the right edge only
        {{{0, 10}, {10, 20}}, false},  // shares the top edge only
        {{{11, 11}, {20, 20}}, false}, // apart
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a.Overlaps(c.other), c.overlaps) << c.other.min.x << "," << c.other.min.y;
        EXPECT_EQ(c.other.Overlaps(a), c.overlaps) << "either way round";
    }
}

TEST(RectTransform, MovesThroughTheTransformAreTakenBack) {
    UiFixture f;
    auto& canvas = f.MakeCanvas();
    auto& rt = f.Element("E", canvas.transform(), {5, 5}, {10, 10});
    // The element is anchored at the centre of the canvas, so its local position and its anchored
    // position are the same numbers. A layout must keep the move instead of putting the element
    // back at (5, 5).
    rt.transform().setLocalPosition({30, -40, 0});
    ExpectNearPoint(rt.anchoredPosition(), {30, -40}, "read at once");
    canvas.Layout();
    ExpectNearPoint(rt.anchoredPosition(), {30, -40}, "after layout");
    ExpectNearPoint(Vector2(rt.transform().localPosition()), {30, -40}, "still there");
    // The last one written wins: local position first, then anchored position.
    rt.transform().setLocalPosition({0, 0, 0});
    // Both writes happen before the layout, which must not mistake the earlier transform move for
    // the newest one and undo this.
    rt.setAnchoredPosition({-200, 7});
    canvas.Layout();
    ExpectNearPoint(Vector2(rt.transform().localPosition()), {-200, 7}, "anchored last");
}

TEST(RectTransform, DataPlacesTheElementWhenItWakes) {
    UiFixture f;
    // The position of 999 must lose to the anchors. Anchor (1, 0) is the canvas point (640, -360),
    // and adding (-20, 30) gives (620, -330). The object stands at its pivot, so sizeDelta has no
    // part in the result.
    f.world->files().Put("scenes/Menu.json", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "PlayBt", "position": [999, 999], "components": [{"type": "RectTransform",
          "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "anchoredPosition": [-20, 30],
          "sizeDelta": [200, 80]}]}]}]})");
    f.world->LoadSceneNow("Menu");
    engine::GameObject* bt = f.world->Find("PlayBt");
    ASSERT_NE(bt, nullptr);
    ExpectNearPoint(Vector2(bt->transform().position()), {620, -330}, "pivot at the lower right");
}

TEST(Canvas, ScalesToTheWindowMatchingWidthOrHeight) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // Match 0 follows the width and match 1 the height, against a reference of 1280 × 720. In
    // between, the two ratios are blended by powers: for 1920 × 720 at 0.5 that is 1.5^0.5 ×
    // 1^0.5, about 1.22, and not the average 1.25.
    const Case cases[] = {
        {{1280, 720}, 0, 1},          {{2560, 1440}, 0.3f, 2},       {{1920, 720}, 0, 1.5f},
        {{1920, 720}, 1, 1},          {{1920, 720}, 0.5f, std::sqrt(1.5f)}, {{640, 720}, 0, 0.5f},
        {{1280, 1440}, 1, 2},
    };
    UiFixture f;
    auto& canvas = f.MakeCanvas();
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " " << c.match;
        // Size times scale must give the window back, whichever side set the scale.
        const Vector2 size = canvas.Size(c.screen);
        EXPECT_NEAR(size.x * c.scale, c.screen.x, 1e-2f);
        EXPECT_NEAR(size.y * c.scale, c.screen.y, 1e-2f);
    }
}

TEST(Canvas, AnExpandingCanvasHoldsTheReferenceInEveryWindowShape) {
    struct Case {
        Vector2 screen;
        Vector2 size;  ///< canvas units
    };
    // The smaller of the two ratios becomes the scale, so the canvas never gets smaller than the
    // reference on either axis. For 960 × 720 the ratios are 0.75 and 1; dividing by 0.75 gives
    // 1280 × 960, with the spare room in the height.
    const Case cases[] = {
        {{1280, 720}, {1280, 720}}, {{2560, 1440}, {1280, 720}}, {{1560, 720}, {1560, 720}},
        {{960, 720}, {1280, 960}},  {{2340, 1080}, {1560, 720}},
    };
    UiFixture f;
    auto& canvas = f.MakeCanvas();
    canvas.expand = true;
    canvas.matchWidthOrHeight = 0.5f;  // not used when expanding
    for (const Case& c : cases) {
        ExpectNearPoint(canvas.Size(c.screen), c.size, "expanding canvas");
    }
}

TEST(Canvas, ScreenPointsInCanvasUnits) {
    UiFixture f;
    auto& canvas = f.MakeCanvas();
    const Vector2 screen{2560, 1440};
    // Pixels count from the top left with y down, canvas units from the centre with y up. At scale
    // 2, pixel (1920, 360) is 640 right of the centre and 360 above it, so (320, 180).
    const std::pair<Vector2, Vector2> cases[] = {
        {{0, 0}, {-640, 360}}, {{2560, 1440}, {640, -360}}, {{1280, 720}, {0, 0}}, {{1920, 360}, {320, 180}}};
    for (const auto& [pixel, unit] : cases) {
        ExpectNearPoint(canvas.ScreenToCanvas(pixel, screen), unit, "to canvas");
        ExpectNearPoint(canvas.CanvasToScreen(unit, screen), pixel, "back to the screen");
    }
}

TEST(Canvas, WiderWindowMovesEdgeAnchoredElements) {
    UiFixture f;
    auto& canvas = f.MakeCanvas();
    // With the height matched, the scale stays 1 when the window widens, so the canvas grows to
    // 1920 and its right edge moves from 640 to 960. Matching the width would keep the canvas 1280
    // wide and the edge would stand still.
    canvas.matchWidthOrHeight = 1;
    auto& rt = f.world->CreateObject("Right", &canvas.transform()).AddComponent<ui::RectTransform>();
    rt.setAnchorMin({1, 0.5f});
    rt.setAnchorMax({1, 0.5f});
    rt.setPivot({1, 0.5f});
    EXPECT_NEAR(rt.transform().localPosition().x, 640, 1e-3f);
    f.world->service<ui::Screen>()->setSize(1920, 720);
    f.Frames(1);  // the canvas lays out after the late updates
    EXPECT_NEAR(rt.transform().localPosition().x, 960, 1e-3f);
}

TEST(Canvas, LaysOutAgainAfterEachKindOfChangeAndOnlyThen) {
    UiFixture f;
    auto& canvas = f.MakeCanvas();
    // The screen is set after the canvas was made, and the resize further down goes through the
    // world's service, so the canvas has to follow the screen that the world serves then.
    f.world->SetService(std::make_shared<ui::Screen>(1280, 720));
    auto& panel = f.Element("Panel", canvas.transform(), {0, 0}, {200, 200});
    auto& other = f.Element("Other", canvas.transform(), {-300, 0}, {100, 100});
    // A child in the panel's top right corner, and one on the canvas's right edge.
    auto corner = [&](engine::Transform& parent, const char* name) -> ui::RectTransform& {
        auto& child = f.world->CreateObject(name, &parent).AddComponent<ui::RectTransform>();
        child.setAnchorMin({1, 1});
        child.setAnchorMax({1, 1});
        child.setPivot({1, 1});
        child.setSizeDelta({10, 10});
        child.setAnchoredPosition({0, 0});
        return child;
    };
    auto& inPanel = corner(panel.transform(), "InPanel");
    auto& onEdge = corner(canvas.transform(), "OnEdge");
    f.Frames(2);
    auto at = [](const ui::RectTransform& rt) { return Vector2(rt.transform().localPosition()); };
    ExpectNearPoint(at(inPanel), {100, 100}, "the panel's corner");
    ExpectNearPoint(at(onEdge), {640, 360}, "the canvas's corner");

    // A steady frame changes nothing a layout reads.
    const std::uint64_t steady = f.world->layoutVersion();
    // An unchanged version over these frames shows that the layout doesn't set itself off again by
    // writing positions.
    f.Frames(3);
    EXPECT_EQ(f.world->layoutVersion(), steady) << "nothing to lay out in frames where nothing changed";

    panel.setSizeDelta({300, 100});
    f.Frames(1);
    ExpectNearPoint(at(inPanel), {150, 50}, "the panel's size");
    // Local positions count from the parent's pivot. With the pivot at the lower left, the top
    // right corner of a 300 × 100 panel is (300, 100) instead of (150, 50).
    panel.setPivot({0, 0});
    f.Frames(1);
    ExpectNearPoint(at(inPanel), {300, 100}, "the panel's pivot");
    panel.setAnchorMin({0, 0});
    panel.setAnchorMax({0, 0});
    f.Frames(1);
    ExpectNearPoint(Vector2(panel.transform().localPosition()), {-640, -360}, "the panel's anchors");
    // The window is still 1280 × 720, so the scale drops to 2/3 and the canvas measures 1920 ×
    // 1080, half of which is (960, 540).
    canvas.referenceResolution = {1920, 1080};
    f.Frames(1);
    ExpectNearPoint(at(onEdge), {960, 540}, "the canvas's reference size");
    // The width keeps the scale at 1280 / 1920 = 2/3, so the height becomes 960 / (2/3) = 1440 and
    // the top edge is at 720.
    f.world->service<ui::Screen>()->setSize(1280, 960);
    f.Frames(1);
    ExpectNearPoint(at(onEdge), {960, 720}, "the screen's size");
    inPanel.transform().SetParent(&other.transform(), false);
    f.Frames(1);
    ExpectNearPoint(at(inPanel), {50, 50}, "a new parent");
    // The corner of the 100 × 100 parent is at (50, 50), so a local position of (7, 8) reads back
    // as an anchored position of (7 - 50, 8 - 50).
    inPanel.transform().setLocalPosition({7, 8, 0});
    f.Frames(1);
    ExpectNearPoint(inPanel.anchoredPosition(), {-43, -42}, "a move through the transform is taken back");

    // An element under a hidden panel is laid out too, though it never woke.
    engine::GameObject& hidden = f.world->CreateObject("Hidden", &canvas.transform());
    // Switched off before the components are added, so that neither this element nor the one below
    // it wakes.
    hidden.SetActive(false);
    hidden.AddComponent<ui::RectTransform>().setSizeDelta({40, 40});
    auto& sleeper = f.world->CreateObject("Sleeper", &hidden.transform()).AddComponent<ui::RectTransform>();
    // Unlike the move of an awake element above, this one isn't taken back into the anchored
    // position: the layout puts the sleeper at its anchors again.
    sleeper.transform().setLocalPosition({500, 500, 0});
    f.Frames(1);
    ExpectNearPoint(at(sleeper), {0, 0}, "placed by its anchors while asleep");
}
