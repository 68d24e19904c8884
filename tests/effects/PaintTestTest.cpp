#include "tests/effects/EffectsWorld.h"

#include "effects/PaintTest.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using holdout::PaintTest;

std::shared_ptr<const ui::Sprite> Solid(int w, int h, std::array<std::uint8_t, 4> rgba = {200, 0, 0, 255}) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
    return ui::Sprite::FromPixels("decal", w, h, std::move(pixels));
}

std::array<std::uint8_t, 4> Texel(const ui::Sprite& s, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width()) + static_cast<std::size_t>(x)) * 4;
    return {s.pixels()[i], s.pixels()[i + 1], s.pixels()[i + 2], s.pixels()[i + 3]};
}

int PaintedTexels(const ui::Sprite& s) {
    int n = 0;
    for (std::size_t i = 3; i < s.pixels().size(); i += 4) n += s.pixels()[i] != 0;
    return n;
}

/// A painted ground `width` × 10 units with its lower-left corner at (0, 0), cut into `columns` columns; started
/// (the start frame has painted column 0, so column 1 comes next).
struct Ground {
    explicit Ground(int columns, float width = 40, int rows = 1) {
        engine::GameObject& o = fx.world->CreateObject("BloodFloor");
        o.AddComponent<ui::RectTransform>().setSizeDelta({width, 10});
        o.transform().setPosition({width / 2, 5, 0});  // after the layout has placed it
        auto& look = o.AddComponent<ui::SpriteRenderer>();
        look.sortingLayerName = "Ground";
        look.sortingOrder = -90;
        painter = &o.AddComponent<PaintTest>();
        painter->TileX = columns;
        painter->TileY = rows;
        fx.Frames(1);
    }
    std::vector<std::uint64_t> Revisions() const {
        std::vector<std::uint64_t> r;
        for (int i = 0; i < painter->TileX; ++i) r.push_back(painter->Tile(i, 0)->revision());
        return r;
    }

    effectstest::EffectsWorld fx;
    PaintTest* painter = nullptr;
};

TEST(PaintTest, CutsTheGroundIntoTransparentTilesInItsDrawLayerAndOrder) {
    Ground g(4);
    EXPECT_EQ(g.painter->StartX, 0);
    EXPECT_EQ(g.painter->StartY, 0);
    EXPECT_EQ(g.painter->TileWidth, 10);
    EXPECT_EQ(g.painter->TileHeight, 10);
    for (int i = 0; i < 4; ++i) {
        const std::string name = "TileObj(" + std::to_string(i) + ",0)";
        engine::GameObject* tile = g.painter->TileObject(i, 0);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->name(), name);
        EXPECT_EQ(tile->transform().parent(), &g.painter->transform());
        EXPECT_FLOAT_EQ(tile->transform().position().x, 10.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(tile->transform().position().y, 0);
        const auto* renderer = tile->GetComponent<ui::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sortingLayerName, "Ground");
        EXPECT_EQ(renderer->sortingOrder, -90);
        EXPECT_EQ(renderer->sprite.get(), g.painter->Tile(i, 0));
        EXPECT_EQ(PaintedTexels(*g.painter->Tile(i, 0)), 0);
    }
    EXPECT_EQ(g.painter->TileObject(4, 0), nullptr);
}

TEST(PaintTest, QueuesOnlyDecalsThatOverlapTheGround) {
    Ground g(4);
    // A 5 × 3 decal reaches 2 units to each side and 1 up and down; the ground is x 0..40, y 0..10.
    struct Case {
        float x, y;
        bool queued;
    };
    const Case cases[] = {{20, 5, true},     {-2, 5, false},   {-1.9f, 5, true}, {42, 5, false}, {41.9f, 5, true},
                          {20, -1, false},   {20, -0.9f, true}, {20, 11, false},  {20, 10.9f, true}};
    for (const Case& c : cases) {
        const std::size_t before = g.painter->DrawsList().size();
        g.painter->DrawDecal({c.x, c.y, 0}, Solid(5, 3));
        EXPECT_EQ(g.painter->DrawsList().size() - before, c.queued ? 1u : 0u) << c.x << ", " << c.y;
    }
    g.painter->DrawDecal({20, 5, 0}, nullptr);
    EXPECT_EQ(g.painter->DrawsList().size(), 5u) << "no picture, nothing queued";
}

TEST(PaintTest, PaintsEachColumnInItsOwnFrameAndDropsTheDecalOnceEveryColumnHasHadItsFrame) {
    Ground g(4);
    // Edges at x 18 and 22: columns 1 and 2; top at y 6, four texels down from the tiles' top edge.
    g.painter->DrawDecal({20, 5, 0}, Solid(4, 2));
    const auto start = g.Revisions();

    g.fx.Frames(1);  // column 1
    EXPECT_EQ(g.painter->DrawsInTile, 1);
    EXPECT_EQ(PaintedTexels(*g.painter->Tile(1, 0)), 4);
    EXPECT_EQ((Texel(*g.painter->Tile(1, 0), 8, 4)), (std::array<std::uint8_t, 4>{200, 0, 0, 255}));
    EXPECT_EQ((Texel(*g.painter->Tile(1, 0), 9, 5)), (std::array<std::uint8_t, 4>{200, 0, 0, 255}));
    EXPECT_EQ(PaintedTexels(*g.painter->Tile(2, 0)), 0) << "not yet";
    EXPECT_TRUE(g.painter->DrawsList().front().isDelete);

    g.fx.Frames(1);  // column 2
    EXPECT_EQ(PaintedTexels(*g.painter->Tile(2, 0)), 4);
    EXPECT_EQ((Texel(*g.painter->Tile(2, 0), 0, 4)), (std::array<std::uint8_t, 4>{200, 0, 0, 255}));
    EXPECT_EQ(PaintedTexels(*g.painter->Tile(1, 0)), 4) << "painted once";

    g.fx.Frames(2);  // columns 3 and 0: nothing there
    EXPECT_EQ(g.painter->DrawsInTile, 0);
    EXPECT_EQ(g.painter->DrawsList().size(), 1u);
    g.fx.Frames(1);
    EXPECT_TRUE(g.painter->DrawsList().empty());

    // Only the two painted tiles went to the screen again, once each.
    const auto end = g.Revisions();
    EXPECT_EQ(end[0], start[0]);
    EXPECT_EQ(end[1], start[1] + 1);
    EXPECT_EQ(end[2], start[2] + 1);
    EXPECT_EQ(end[3], start[3]);
}

TEST(PaintTest, ADecalQueuedJustAfterItsColumnWaitsAtMostOneCycle) {
    Ground g(4);
    g.fx.Frames(1);  // column 1 has had its frame
    g.painter->DrawDecal({15, 5, 0}, Solid(2, 2));
    g.fx.Frames(3);  // columns 2, 3, 0
    EXPECT_EQ(PaintedTexels(*g.painter->Tile(1, 0)), 0);
    g.fx.Frames(1);  // column 1 again
    EXPECT_EQ(PaintedTexels(*g.painter->Tile(1, 0)), 4);
}

TEST(PaintTest, WithOneColumnADecalIsPaintedInTheNextFrameAndGoneInTheOneAfter) {
    Ground g(1);
    g.painter->DrawDecal({20, 5, 0}, Solid(2, 2));
    g.fx.Frames(1);
    EXPECT_EQ(PaintedTexels(*g.painter->Tile(0, 0)), 4);
    EXPECT_EQ(g.painter->DrawsList().size(), 1u);
    g.fx.Frames(1);
    EXPECT_TRUE(g.painter->DrawsList().empty());
    EXPECT_EQ(PaintedTexels(*g.painter->Tile(0, 0)), 4);
}

TEST(PaintTest, ADecalWiderThanAColumnCoversEveryColumnOnceWhicheverColumnComesFirst) {
    Ground g(4);
    g.fx.Frames(1);  // column 2 comes next
    g.painter->DrawDecal({20, 5, 0}, Solid(30, 2, {200, 0, 0, 128}));  // x 5 .. 35, half see-through
    g.fx.Frames(2 * 4);
    EXPECT_TRUE(g.painter->DrawsList().empty());
    const int expected[] = {10, 20, 20, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(PaintedTexels(*g.painter->Tile(i, 0)), expected[i]) << "column " << i;
        EXPECT_EQ(Texel(*g.painter->Tile(i, 0), i == 0 ? 9 : 0, 4)[3], 128) << "column " << i << " painted once";
    }
}

TEST(PaintTest, ADecalThatTouchesNoTileLeavesTheQueueAfterACycle) {
    // 42 units in 4 columns of 10: the strip x 40 .. 42 has no tile.
    Ground g(4, 42);
    g.painter->DrawDecal({41.5f, 5, 0}, Solid(2, 2));
    ASSERT_EQ(g.painter->DrawsList().size(), 1u);
    const auto start = g.Revisions();
    g.fx.Frames(4 + 1);
    EXPECT_TRUE(g.painter->DrawsList().empty());
    EXPECT_EQ(g.Revisions(), start);
}

TEST(PaintTest, WithTwoRowsADecalIsPaintedIntoTheRowsItCovers) {
    Ground g(1, 40, 2);  // rows y 0 .. 5 and 5 .. 10
    g.painter->DrawDecal({10, 8, 0}, Solid(2, 2));  // y 7 .. 9: the upper row only
    g.painter->DrawDecal({30, 5, 0}, Solid(2, 2));  // y 4 .. 6: one texel row in each
    g.fx.Frames(1);
    const ui::Sprite& lower = *g.painter->Tile(0, 0);
    const ui::Sprite& upper = *g.painter->Tile(0, 1);
    EXPECT_EQ(PaintedTexels(upper), 6);
    EXPECT_EQ(PaintedTexels(lower), 2);
    EXPECT_EQ(Texel(upper, 9, 1)[3], 255) << "y 8 .. 9 is the second texel row from the top";
    EXPECT_EQ(Texel(upper, 29, 4)[3], 255);
    EXPECT_EQ(Texel(lower, 29, 0)[3], 255);
}

TEST(PaintTest, VectorArtDecalsArePaintedToo) {
    Ground g(1);
    const auto square = ui::Sprite::FromShapes("stain", 4, 4, {{{0.6f, 0, 0, 1}, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}}});
    g.painter->DrawDecal({20, 5, 0}, square);
    g.fx.Frames(1);
    EXPECT_EQ(PaintedTexels(*g.painter->Tile(0, 0)), 16);
    EXPECT_EQ((Texel(*g.painter->Tile(0, 0), 18, 3)), (std::array<std::uint8_t, 4>{153, 0, 0, 255}));
}

TEST(PaintTest, WithoutALayoutRectangleOrWithTooManyTilesNothingIsPainted) {
    effectstest::EffectsWorld fx;
    auto& bare = fx.world->CreateObject("Bare").AddComponent<PaintTest>();
    engine::GameObject& o = fx.world->CreateObject("Crowded");
    o.AddComponent<ui::RectTransform>().setSizeDelta({4, 4});
    auto& crowded = o.AddComponent<PaintTest>();
    crowded.TileX = 5;  // more columns than texels
    fx.Frames(2);
    for (PaintTest* p : {&bare, &crowded}) {
        p->DrawDecal({0, 0, 0}, Solid(2, 2));
        EXPECT_TRUE(p->DrawsList().empty());
        EXPECT_EQ(p->Tile(0, 0), nullptr);
    }
    EXPECT_EQ(o.transform().childCount(), 0);
}

TEST(PaintTest, AlphaBlendWeighsBothColoursBySourceAlpha) {
    const engine::Color c = PaintTest::_AlphaBlend({1, 0, 0, 0.25f}, {0, 0, 1, 1});
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    EXPECT_FLOAT_EQ(c.g, 0);
    EXPECT_FLOAT_EQ(c.b, 0.75f);
    EXPECT_FLOAT_EQ(c.a, 0.25f * 0.25f + 0.75f);
}

}  // namespace
