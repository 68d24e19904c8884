/*
 * Builds small scenes and checks the draw list made from them: the order of items, their vertices,
 * tints and text, and the camera view. World renderers land in one sorted list, while screen
 * canvases become overlays with their own items in hierarchy order. A list is a snapshot, so a
 * test that changes the scene builds again before looking. Most order checks colour an object with
 * Id and read the number back with Ids.
 */
#include "platform/ui/Camera.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RendererAdapters.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Vector2;
using uitest::UiFixture;

namespace {

// The order of the names is the drawing order: Background first, Front last. Tests that need named
// layers must pass this to the fixture.
engine::DataFiles LayeredData() {
    engine::DataFiles files;
    files.Put("sorting_layers.json", R"({"layers": ["Background", "Default", "Front"]})");
    return files;
}

// A plain sprite with four bytes per pixel, all 255, so the renderer's own colour reaches the
// vertices unchanged and IdOf can read it. By default the pivot is the centre and one pixel is one
// unit.
std::shared_ptr<const ui::Sprite> Pixels(int w, int h, Vector2 pivot = {0.5f, 0.5f}, float ppu = 1) {
    return ui::Sprite::FromPixels("px", w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255),
                                  pivot, ppu);
}

/// Items are told apart by the red part of their first vertex's colour: id / 100.
int IdOf(const ui::DrawItem& item) {
    // A text item carries its colour in its runs, not in vertices. Adding 0.5 before the cast
    // rounds to the nearest number, because id / 100 is seldom exact in a float; at(0) throws if
    // an item came out empty.
    if (item.kind == ui::DrawItem::Kind::Text) return static_cast<int>(item.text.runs.at(0).color.r * 100 + 0.5f);
    return static_cast<int>(item.vertices.at(0).color.r * 100 + 0.5f);
}
Color Id(int id) { return {id / 100.0f, 0, 0, 1}; }

std::vector<int> Ids(const std::vector<ui::DrawItem>& items) {
    std::vector<int> out;
    for (const auto& i : items) out.push_back(IdOf(i));
    return out;
}

}  // namespace

TEST(DrawList, WorldSortsByLayerThenOrderThenCreation) {
    UiFixture f(LayeredData());
    auto sprite = Pixels(4, 4);
    // Returns the renderer so that a caller can switch it or its object off afterwards. The calls'
    // order matters, since creation order breaks ties.
    auto add = [&](int id, const char* layer, int order) -> ui::SpriteRenderer& {
        auto& r = f.world->CreateObject("R" + std::to_string(id)).AddComponent<ui::SpriteRenderer>();
        r.setSprite(sprite);
        r.color = Id(id);
        r.sortingLayerName = layer;
        r.sortingOrder = order;
        return r;
    };
    add(1, "Default", 0);
    add(2, "Background", 5);
    add(3, "Front", -3);
    add(4, "Default", 0);
    add(5, "Default", -1);
    add(6, "Default", 0).setEnabled(false);
    // A layer name missing from the data sorts as Default: 7 comes after the order 0 items and
    // before 9, which shares order 1 but was created later.
    add(7, "NoSuchLayer", 1);
    add(8, "Default", 0).gameObject().SetActive(false);
    auto& text = f.world->CreateObject("Label").AddComponent<ui::WorldText>();
    text.text = "+10";
    text.color = Id(9);
    text.sortingOrder = 1;
    // A world canvas sorts as one item of its layer and order.
    auto& board = f.world->CreateObject("Board").AddComponent<ui::Canvas>();
    // A world-space canvas goes into the world list and leaves the overlays empty.
    board.worldSpace = true;
    board.sortingOrder = 2;
    f.Element("Back", board.transform(), {0, 0}, {10, 10}).gameObject().AddComponent<ui::Image>().color = Id(10);
    f.Element("Bar", board.transform(), {0, 0}, {5, 5}).gameObject().AddComponent<ui::Image>().color = Id(11);
    // Same layer and order as the board but created later, so it must follow both of the board's
    // images, never fall between them.
    add(12, "Default", 2);

    const ui::DrawList list = ui::DrawList::Build(*f.world);
    // Layer outranks order: 2 comes first despite order 5, and 3 last despite order −3. Within
    // Default the orders run −1, 0, 0, 1, 1, 2, 2. The disabled 6 and the inactive 8 give no item.
    EXPECT_EQ(Ids(list.world), (std::vector<int>{2, 5, 1, 4, 7, 9, 10, 11, 12, 3}));
    EXPECT_TRUE(list.overlays.empty());
}

TEST(DrawList, CanvasDrawsParentsBeforeChildrenAndSiblingsInOrder) {
    UiFixture f;
    auto& canvas = f.MakeCanvas();
    auto& panel = f.Element("Panel", canvas.transform(), {0, 0}, {400, 300});
    panel.gameObject().AddComponent<ui::Image>().color = Id(1);
    auto& icon = f.Element("Icon", panel.transform(), {0, 0}, {50, 50});
    icon.gameObject().AddComponent<ui::Image>().color = Id(2);
    // A renderer under the canvas draws with the canvas, in its place.
    auto& burst = f.world->CreateObject("Burst", &icon.transform()).AddComponent<ui::SpriteRenderer>();
    burst.setSprite(Pixels(2, 2));
    burst.color = Id(3);
    auto& second = f.Element("Second", canvas.transform(), {100, 0}, {100, 100});
    second.gameObject().AddComponent<ui::Image>().color = Id(4);
    // A disabled image gives no item, so the expected list ends at 4.
    f.Element("Hidden", canvas.transform(), {0, 0}, {10, 10}).gameObject().AddComponent<ui::Image>().setEnabled(false);

    const ui::DrawList list = ui::DrawList::Build(*f.world);
    EXPECT_TRUE(list.world.empty());
    ASSERT_EQ(list.overlays.size(), 1u);
    // Depth first: the panel, its icon and the burst below the icon are finished before the
    // panel's sibling is drawn.
    EXPECT_EQ(Ids(list.overlays[0].items), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(list.overlays[0].scaleFactor, 1);
    // The panel covers −200 … 200 by −150 … 150 in canvas units.
    const auto& v = list.overlays[0].items[0].vertices;
    // Two triangles of three vertices; index 0 is the lower-left corner and index 2 the opposite
    // one.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(v[0].x, -200);
    EXPECT_FLOAT_EQ(v[0].y, -150);
    EXPECT_FLOAT_EQ(v[2].x, 200);
    EXPECT_FLOAT_EQ(v[2].y, 150);
}

TEST(DrawList, SpriteIsPlacedByPivotPixelsPerUnitFlipAndScale) {
    UiFixture f;
    auto& r = f.world->CreateObject("Crate").AddComponent<ui::SpriteRenderer>();
    r.setSprite(Pixels(20, 10, {0.5f, 0}, 2));  // 10 × 5 units, standing on its bottom centre
    r.transform().setPosition({100, 50, 0});
    // The scale doubles the width to 20 units, so with a centred pivot the sprite covers x 90 …
    // 110. The pivot is at the bottom, so y runs from 50 to 55.
    r.transform().setLocalScale({2, 1, 1});
    r.flipX = true;
    const ui::DrawList list = ui::DrawList::Build(*f.world);
    ASSERT_EQ(list.world.size(), 1u);
    const ui::DrawItem& item = list.world[0];
    EXPECT_EQ(item.texture, r.sprite.value);
    ASSERT_EQ(item.vertices.size(), 6u);
    // Pixel (0, 0) is the lower-left corner of the picture (texture point (0, 1)); flipped, it lands on the right.
    EXPECT_FLOAT_EQ(item.vertices[0].x, 110);
    EXPECT_FLOAT_EQ(item.vertices[0].y, 50);
    // Flipping moves the vertex, not its texture point: u stays 0 although the corner is now on
    // the right.
    EXPECT_FLOAT_EQ(item.vertices[0].u, 0);
    EXPECT_FLOAT_EQ(item.vertices[0].v, 1);
    EXPECT_FLOAT_EQ(item.vertices[2].x, 90);
    EXPECT_FLOAT_EQ(item.vertices[2].y, 55);
}

TEST(DrawList, MaterialPropertyPicksTheTint) {
    UiFixture f;
    auto& r = f.world->CreateObject("Preview").AddComponent<ui::SpriteRenderer>();
    // A sprite made from shapes has vertex colours but no texture, hence the null texture expected
    // below.
    r.setSprite(ui::Sprite::FromShapes("box", 10, 10, {{Color::white(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}}}));
    r.material.tintProperty = "_TypeColor";
    // The integer stored under tintProperty is an index into this list: 1 picks the
    // half-transparent red, 0 the half-transparent white. The white shape takes on the tint as it
    // is.
    r.material.tints = {Color{1, 1, 1, 0.5f}, Color{1, 0, 0, 0.5f}};
    r.material.SetInt("_TypeColor", 1);
    EXPECT_EQ(r.material.GetInt("_TypeColor"), 1);
    ui::DrawList list = ui::DrawList::Build(*f.world);
    ASSERT_EQ(list.world.size(), 1u);
    EXPECT_EQ(list.world[0].texture, nullptr);
    ASSERT_EQ(list.world[0].vertices.size(), 6u);  // the square's two triangles
    EXPECT_EQ(list.world[0].vertices[0].color, (Color{1, 0, 0, 0.5f}));
    r.material.SetInt("_TypeColor", 0);
    // The earlier list keeps its old vertices, so the new tint shows only after another Build.
    list = ui::DrawList::Build(*f.world);
    EXPECT_EQ(list.world[0].vertices[0].color, (Color{1, 1, 1, 0.5f}));
}

TEST(DrawList, AdaptersDrawOtherModulesComponents) {
    UiFixture f;
    auto adapters = std::make_shared<ui::RendererAdapters>();
    // An adapter has two parts: the first function gives the layer and order to sort by, the
    // second appends the items, with positions already taken through toSpace. Recorder is no
    // renderer itself and is drawn only through this registration.
    adapters->Add<uitest::Recorder>(
        [](const uitest::Recorder&) { return ui::RendererAdapters::Sorting{"Default", 10}; },
        [](const uitest::Recorder& r, const ui::Affine2& toSpace, std::vector<ui::DrawItem>& out) {
            ui::DrawItem item;
            const Vector2 p = toSpace.Apply(Vector2(r.transform().position()));
            // Three vertices make the smallest triangle; the test reads only the first one's
            // colour.
            for (int i = 0; i < 3; ++i) item.vertices.push_back({p.x, p.y, Id(2), 0, 0});
            out.push_back(item);
        });
    f.world->SetService(adapters);
    f.world->CreateObject("Figure").AddComponent<uitest::Recorder>();
    auto& front = f.world->CreateObject("Sprite").AddComponent<ui::SpriteRenderer>();
    front.setSprite(Pixels(2, 2));
    front.color = Id(1);
    front.sortingOrder = 11;
    auto& back = f.world->CreateObject("Sprite").AddComponent<ui::SpriteRenderer>();
    back.setSprite(Pixels(2, 2));
    back.color = Id(3);
    back.sortingOrder = 9;
    // The orders 9, 10 and 11 decide, although the objects were created in the order 2, 1, 3.
    // Adapted items thus mix with sprites by the same rule.
    EXPECT_EQ(Ids(ui::DrawList::Build(*f.world).world), (std::vector<int>{3, 2, 1}));
}

TEST(DrawList, ViewComesFromTheMainCamera) {
    UiFixture f;
    ui::DrawList list = ui::DrawList::Build(*f.world);
    // Without a camera the list is still built, but its view is empty.
    EXPECT_FALSE(list.view);
    auto& cam = f.world->CreateObject("Main Camera").AddComponent<ui::Camera>();
    cam.fieldOfView = 90;
    cam.aspect = 2;
    cam.transform().setPosition({300, 40, -10});
    list = ui::DrawList::Build(*f.world);
    ASSERT_TRUE(list.view);
    // At distance 10 and 90° the view is 2 · 10 · tan 45° = 20 high and, with aspect 2, 40 wide,
    // centred on (300, 40).
    EXPECT_NEAR(list.view->rect.min.x, 280, 1e-3f);
    EXPECT_NEAR(list.view->rect.max.x, 320, 1e-3f);
    EXPECT_NEAR(list.view->rect.min.y, 30, 1e-3f);
    EXPECT_NEAR(list.view->rect.max.y, 50, 1e-3f);
    // The upper-left corner of the view is the screen's origin, because screen y runs downwards.
    const Vector2 corner = list.view->ToScreen({280, 50}, list.screenSize);
    EXPECT_NEAR(corner.x, 0, 1e-3f);
    EXPECT_NEAR(corner.y, 0, 1e-3f);
}

TEST(DrawList, LabelsKeepTheirBoxFontAndColouredRuns) {
    UiFixture f;
    auto& canvas = f.MakeCanvas();
    auto& panel = f.Element("Panel", canvas.transform(), {100, 50}, {10, 10});
    // The parent's scale applies to the box and the font alike: 20 becomes 40, and 120 × 30
    // becomes 240 × 60 around (100, 50), which gives −20 … 220 by 20 … 80.
    panel.transform().setLocalScale({2, 2, 1});
    auto& label = f.Element("Title", panel.transform(), {0, 0}, {120, 30}).gameObject().AddComponent<ui::Text>();
    label.text = "<color=yellow>Mine.</color> Blows up";
    label.fontSize = 20;
    label.alignment = ui::TextAlignment::MiddleCenter;
    const ui::DrawList list = ui::DrawList::Build(*f.world);
    ASSERT_EQ(list.overlays.size(), 1u);
    ASSERT_EQ(list.overlays[0].items.size(), 1u);
    const ui::DrawItem& item = list.overlays[0].items[0];
    ASSERT_EQ(item.kind, ui::DrawItem::Kind::Text);
    EXPECT_FLOAT_EQ(item.text.fontSize, 40);
    EXPECT_EQ(item.text.min, (Vector2{-20, 20}));
    EXPECT_EQ(item.text.max, (Vector2{220, 80}));
    EXPECT_EQ(item.text.alignment, ui::TextAlignment::MiddleCenter);
    // The markup is cut out and splits the label in two: the marked words take the tag's colour,
    // the rest the label's own.
    ASSERT_EQ(item.text.runs.size(), 2u);
    EXPECT_EQ(item.text.runs[0].text, "Mine.");
    EXPECT_EQ(item.text.runs[0].color, Color::rgb8(255, 255, 0));
    EXPECT_EQ(item.text.runs[1].color, label.color);
}
