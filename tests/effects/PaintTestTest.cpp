/*
 * Checks the painted ground from a queued picture to its last trace. DrawDecal puts a picture that
 * overlaps the ground into a queue, and each frame one column of tiles paints its share of it, so
 * a decal is complete only after a full cycle of columns and leaves the queue after that. The
 * paint then fades over FadeSeconds. DrawStain takes the same path but first gives the picture a
 * shape from StainShape, in a picture the painter keeps for later use. The frame counts depend on
 * the start frame that Ground has already run.
 */
#include "tests/effects/EffectsWorld.h"

#include "effects/PaintTest.h"
#include "effects/StainShape.h"
#include "platform/engine/EffectsHold.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using holdout::PaintTest;
using holdout::StainShape;

// One colour fills the whole picture, so the number of painted texels is just the overlapping
// area. One unit of ground is one texel, which lets the tests work it out by hand.
std::shared_ptr<const ui::Sprite> Solid(int w, int h, std::array<std::uint8_t, 4> rgba = {200, 0, 0, 255}) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
    return ui::Sprite::FromPixels("decal", w, h, std::move(pixels));
}

// Rows count from the top of the picture, while world y grows upwards. In a tile 10 wide, texel
// (8, 4) starts at byte (4 × 10 + 8) × 4 = 192.
std::array<std::uint8_t, 4> Texel(const ui::Sprite& s, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width()) + static_cast<std::size_t>(x)) * 4;
    return {s.pixels()[i], s.pixels()[i + 1], s.pixels()[i + 2], s.pixels()[i + 3]};
}

// Steps through the alpha bytes only, starting at byte 3. Any alpha above zero counts, however
// faint.
int PaintedTexels(const ui::Sprite& s) {
    int n = 0;
    for (std::size_t i = 3; i < s.pixels().size(); i += 4) n += s.pixels()[i] != 0;
    return n;
}

/// A painted ground `width` × 10 units with its lower-left corner at (0, 0), cut into `columns` columns; started
/// (the start frame has painted column 0, so column 1 comes next).
struct Ground {
    // The size and the tile counts must be set before the first frame, in which the painter cuts
    // its tiles. That frame also uses up column 0, so a decal queued next meets column 1 first.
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
    // A tile's revision rises when its picture is changed for the screen, so comparing two of
    // these lists shows which columns were uploaded. Only the bottom row is read.
    std::vector<std::uint64_t> Revisions() const {
        std::vector<std::uint64_t> r;
        for (int i = 0; i < painter->TileX; ++i) r.push_back(painter->Tile(i, 0)->revision());
        return r;
    }

    effectstest::EffectsWorld fx;
    PaintTest* painter = nullptr;
};

// A ground of 40 by 10 in four columns gives tiles of 10 by 10, with their positions at x 0, 10,
// 20 and 30. Tiles take layer and order from the ground's own renderer, and an index past the last
// column gives null.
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
    // The pairs sit on both sides of each edge. At x -2 the decal ends exactly at 0 and only
    // touches the ground, which does not count, while at -1.9 it reaches 0.1 units in.
    const Case cases[] = {{20, 5, true},     {-2, 5, false},   {-1.9f, 5, true}, {42, 5, false}, {41.9f, 5, true},
                          {20, -1, false},   {20, -0.9f, true}, {20, 11, false},  {20, 10.9f, true}};
    for (const Case& c : cases) {
        // No frame runs in this test, so nothing leaves the queue and only the growth since the
        // last call counts. Five of the cases are accepted, which is the total checked at the end.
        const std::size_t before = g.painter->DrawsList().size();
        g.painter->DrawDecal({c.x, c.y, 0}, Solid(5, 3));
        EXPECT_EQ(g.painter->DrawsList().size() - before, c.queued ? 1u : 0u) << c.x << ", " << c.y;
    }
    g.painter->DrawDecal({20, 5, 0}, nullptr);
    EXPECT_EQ(g.painter->DrawsList().size(), 5u) << "no picture, nothing queued";
}

// The decal spans two columns, so it is painted in two frames, four texels each time. Column 1
// gets texels 8 and 9 of two rows, column 2 gets texels 0 and 1.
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
    // The entry is marked at its first painting but stays in the list. Dropping it now would lose
    // the half that belongs to column 2.
    EXPECT_TRUE(g.painter->DrawsList().front().isDelete);

    g.fx.Frames(1);  // column 2
    EXPECT_EQ(PaintedTexels(*g.painter->Tile(2, 0)), 4);
    EXPECT_EQ((Texel(*g.painter->Tile(2, 0), 0, 4)), (std::array<std::uint8_t, 4>{200, 0, 0, 255}));
    EXPECT_EQ(PaintedTexels(*g.painter->Tile(1, 0)), 4) << "painted once";

    g.fx.Frames(2);  // columns 3 and 0: nothing there
    // All four columns have had their frame, yet the entry is still queued. It goes only in the
    // next frame, when column 1 comes round again, and must not be painted a second time there.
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

// This is the longest wait: the decal covers x 14 to 16, inside column 1, whose frame has just
// passed. Three other columns come first, so the paint appears in the fourth frame.
TEST(PaintTest, ADecalQueuedJustAfterItsColumnWaitsAtMostOneCycle) {
    Ground g(4);
    g.fx.Frames(1);  // column 1 has had its frame
    g.painter->DrawDecal({15, 5, 0}, Solid(2, 2));
    g.fx.Frames(3);  // columns 2, 3, 0
    EXPECT_EQ(PaintedTexels(*g.painter->Tile(1, 0)), 0);
    g.fx.Frames(1);  // column 1 again
    EXPECT_EQ(PaintedTexels(*g.painter->Tile(1, 0)), 4);
}

// With a single column the cycle is one frame long. Painting and removal must still fall into
// separate frames, and the removal must leave the painted texels alone.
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
    // Two full cycles give each column a second turn, so a decal left in the queue too long would
    // have the chance to be painted again.
    g.fx.Frames(2 * 4);
    EXPECT_TRUE(g.painter->DrawsList().empty());
    // The decal is two texels high and runs from x 5 to 35. The outer columns get 5 × 2 = 10
    // texels each and the inner ones 10 × 2 = 20.
    const int expected[] = {10, 20, 20, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(PaintedTexels(*g.painter->Tile(i, 0)), expected[i]) << "column " << i;
        // Column 0 is painted only from its texel 5 on, so a texel near its right edge is read. In
        // the others the first texel is already covered.
        EXPECT_EQ(Texel(*g.painter->Tile(i, 0), i == 0 ? 9 : 0, 4)[3], 128) << "column " << i << " painted once";
    }
}

// The decal overlaps the ground and is therefore queued, but it begins at x 40.5, beyond the last
// tile. It must still leave after four columns and one more frame, without a single tile being
// uploaded.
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
    // The first decal puts all of its 4 texels into the upper row and the second puts 2 into each,
    // which makes 6 and 2.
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
    // The decal's top edge is at y 7, three texels below the tile's top at 10, and its left edge
    // is at x 18. The red value is 0.6 × 255 = 153.
    EXPECT_EQ((Texel(*g.painter->Tile(0, 0), 18, 3)), (std::array<std::uint8_t, 4>{153, 0, 0, 255}));
}

/// The stain art's kind of picture: vector art, an oval 64 × 24 with a darker rim.
std::shared_ptr<const ui::Sprite> Oval() {
    // Both outlines are centred at (32, 12), the middle of the 64 × 24 picture, so the oval itself
    // leans to neither side. A lean measured later must come from the stain's shape.
    std::vector<engine::Vector2> outer, inner;
    for (int k = 0; k < 16; ++k) {
        const float a = static_cast<float>(k) * 6.2831853f / 16;
        outer.push_back({32 + 26 * std::cos(a), 12 + 9 * std::sin(a)});
        inner.push_back({32 + 16 * std::cos(a), 12 + 5 * std::sin(a)});
    }
    return ui::Sprite::FromShapes("BloodStain", 64, 24, {{{0.38f, 0.03f, 0.05f, 1}, outer}, {{0.62f, 0.06f, 0.08f, 1}, inner}});
}

/// Alpha-weighted mean x of a picture's paint, from its centre (negative: left of it).
float PaintCentreX(const ui::Sprite& s) {
    // Measured from the middle of each texel, hence the 0.5. Weighting by alpha lets faint edges
    // count less, and a blank picture gives 0 where it would otherwise divide by zero.
    double sum = 0, weight = 0;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const double a = Texel(s, x, y)[3];
            sum += a * (x + 0.5 - s.width() / 2.0);
            weight += a;
        }
    }
    return weight > 0 ? static_cast<float>(sum / weight) : 0;
}

int MaxAlpha(const ui::Sprite& s) {
    int most = 0;
    for (std::size_t i = 3; i < s.pixels().size(); i += 4) most = std::max<int>(most, s.pixels()[i]);
    return most;
}

TEST(StainShape, StainsDifferInSizeProportionAndTurnAndTrailToTheSideTheirDropFlew) {
    // A fixed seed gives the same forty stains on every run, so the bounds below cannot fail by
    // chance.
    engine::Random random(7);
    const auto oval = Oval();
    // The oval is painted once without any change, and its texel count is the measure for the
    // scaled stains that follow.
    const int flatTexels = [&] {
        auto flat = ui::Sprite::FromPixels("flat", 64, 24, std::vector<std::uint8_t>(64 * 24 * 4, 0));
        ui::SpritePainter::Draw(*flat, *oval, {0, 0});
        return PaintedTexels(*flat);
    }();
    std::set<std::pair<int, int>> sizes;
    float leftTrail = 0, rightTrail = 0;
    for (int i = 0; i < 40; ++i) {
        const std::int32_t side = i % 2 == 0 ? 1 : -1;
        const StainShape shape = StainShape::Draw(random, side);
        EXPECT_EQ(shape.mirrored, side < 0);
        EXPECT_LE(shape.droplets.size(), static_cast<std::size_t>(StainShape::kMaxDroplets));
        for (const auto& d : shape.droplets) EXPECT_GT(d.x * static_cast<float>(side), 0) << "droplets fly on to the drop's side";
        const auto stain = shape.Apply(oval);
        ASSERT_NE(stain, nullptr);
        ASSERT_TRUE(stain->hasPixels());
        // The oval's paint is there, scaled by both factors, with the droplets beside it.
        float droplets = 0;
        for (const auto& d : shape.droplets) droplets += 3.1416f * d.radius * d.radius;
        const float scaled = static_cast<float>(flatTexels) * shape.scaleX * shape.scaleY;
        // Scaling changes the area by scaleX × scaleY. The margins allow for rounded edges, and
        // the upper one also for droplets, each counted as a full circle although it may overlap
        // the oval or another droplet.
        EXPECT_GT(static_cast<float>(PaintedTexels(*stain)), 0.8f * scaled);
        EXPECT_LT(static_cast<float>(PaintedTexels(*stain)), 1.2f * scaled + 1.5f * droplets + 8);
        sizes.insert({stain->width(), stain->height()});
        (side > 0 ? rightTrail : leftTrail) += PaintCentreX(*stain);
    }
    // Twenty stains are drawn for each side, so the two sums can be compared directly without
    // dividing by a count.
    EXPECT_GE(sizes.size(), 20u) << "hardly two stains of one size";
    EXPECT_GT(rightTrail, leftTrail) << "the paint leans to the side the drops flew";

    const StainShape plain;
    const auto same = plain.Apply(oval);
    EXPECT_EQ(PaintedTexels(*same), flatTexels) << "an unchanged shape paints the picture as it is";
    EXPECT_EQ(plain.Apply(nullptr), nullptr);
}

TEST(PaintTest, StainsGetTheirShapesFromThePaintersOwnRandomSourceNotTheGames) {
    Ground g(1, 200);
    // A copy of the generator, taken before the stains are drawn. Drawing one number from a second
    // copy and one from this shows whether the stream moved, without moving the world's own.
    const engine::Random before = g.fx.world->random();
    for (int i = 0; i < 10; ++i) g.painter->DrawStain({100, 5, 0}, Oval(), 1);
    engine::Random game = g.fx.world->random(), untouched = before;
    EXPECT_EQ(game.NextU32(), untouched.NextU32()) << "the game's random stream is where it was";
    std::set<std::pair<int, int>> sizes;
    // The differing sizes prove that random shapes really were drawn. An untouched game stream
    // alone would also be seen if every stain looked the same.
    for (const auto& d : g.painter->DrawsList()) sizes.insert({d.TextureToDraw->width(), d.TextureToDraw->height()});
    EXPECT_GE(sizes.size(), 5u);
    g.painter->DrawStain({100, 5, 0}, nullptr, 1);
    EXPECT_EQ(g.painter->DrawsList().size(), 10u) << "no picture, no stain";
}

// With 60 s to fade, 30 s leave about half of 255, near 128, and 31 s more go past the end. A
// value of 0 for FadeSeconds keeps the paint, and so does a held world.
TEST(PaintTest, PaintFadesOutOverFadeSecondsExceptWhileTheWorldIsHeld) {
    struct Case {
        const char* what;
        float fadeSeconds;
        bool held;
        int alphaAfterHalf;  // roughly
        bool goneAfterAll;
    };
    const Case cases[] = {{"fading", 60, false, 128, true}, {"held", 60, true, 255, false}, {"kept for good", 0, false, 255, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ground g(4);
        g.painter->FadeSeconds = c.fadeSeconds;
        g.painter->DrawDecal({20, 5, 0}, Solid(30, 6));
        // One full cycle paints the decal in all columns before the hold is set, so the hold is
        // tested on the fading alone.
        g.fx.Frames(4);
        const ui::Sprite& tile = *g.painter->Tile(1, 0);
        ASSERT_EQ(MaxAlpha(tile), 255);
        const int painted = PaintedTexels(tile);
        engine::EffectsHold::Set(*g.fx.world, c.held);
        g.fx.Frames(30 * 60);
        EXPECT_NEAR(MaxAlpha(tile), c.alphaAfterHalf, 6) << "half the time, half the alpha";
        EXPECT_EQ(PaintedTexels(tile), painted) << "faint, but all there";
        g.fx.Frames(31 * 60);
        EXPECT_EQ(PaintedTexels(tile) == 0, c.goneAfterAll);
        // Fading must not catch up on the 61 s spent held. After the release it takes its own full
        // time, so 61 s more are run before the paint has to be gone.
        if (c.held) {
            engine::EffectsHold::Set(*g.fx.world, false);
            g.fx.Frames(61 * 60);
            EXPECT_EQ(PaintedTexels(tile), 0) << "the fading takes up where it stood";
        }
    }
}

TEST(PaintTest, FadingUploadsAColumnOnlyEveryFewAlphaLevelsAndAFadedOrCleanOneNoMore) {
    Ground g(4);
    g.painter->DrawDecal({15, 5, 0}, Solid(4, 4));  // column 1 only
    g.fx.Frames(4);
    const std::vector<std::uint64_t> start = g.Revisions();
    g.fx.Frames(60);
    const std::vector<std::uint64_t> second = g.Revisions();
    EXPECT_EQ(second[0], start[0]);
    EXPECT_EQ(second[2], start[2]) << "clean columns are not uploaded";
    // Spreading 255 alpha levels in steps of kFadeStep over 60 s gives the expected uploads for
    // one second. The 2 on top covers the whole-number division and where in a step the second
    // begins.
    const std::uint64_t changes = second[1] - start[1];
    EXPECT_GE(changes, 1u);
    EXPECT_LE(changes, static_cast<std::uint64_t>(255 / PaintTest::kFadeStep / 60 + 2)) << "a few uploads a second";
    // By then the fade is over, and the 600 further frames must not raise the revision again.
    g.fx.Frames(61 * 60);
    const std::uint64_t faded = g.Revisions()[1];
    g.fx.Frames(600);
    EXPECT_EQ(g.Revisions()[1], faded) << "once faded out the column rests";
}

TEST(PaintTest, WithoutALayoutRectangleOrWithTooManyTilesNothingIsPainted) {
    effectstest::EffectsWorld fx;
    auto& bare = fx.world->CreateObject("Bare").AddComponent<PaintTest>();
    engine::GameObject& o = fx.world->CreateObject("Crowded");
    o.AddComponent<ui::RectTransform>().setSizeDelta({4, 4});
    auto& crowded = o.AddComponent<PaintTest>();
    // Five columns in a width of 4 would make tiles less than one texel wide. The painter must
    // then refuse work altogether: no queue, no tiles and no child objects, just as for the object
    // with no rectangle.
    crowded.TileX = 5;  // more columns than texels
    fx.Frames(2);
    for (PaintTest* p : {&bare, &crowded}) {
        p->DrawDecal({0, 0, 0}, Solid(2, 2));
        EXPECT_TRUE(p->DrawsList().empty());
        EXPECT_EQ(p->Tile(0, 0), nullptr);
    }
    EXPECT_EQ(o.transform().childCount(), 0);
}

// Source alpha 0.25 weighs the source and the rest, 0.75, weighs the ground, for alpha as for the
// colours. Red is 1 × 0.25, blue is 1 × 0.75, and alpha is 0.25 × 0.25 + 1 × 0.75 = 0.8125.
TEST(PaintTest, AlphaBlendWeighsBothColoursBySourceAlpha) {
    const engine::Color c = PaintTest::_AlphaBlend({1, 0, 0, 0.25f}, {0, 0, 1, 1});
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    EXPECT_FLOAT_EQ(c.g, 0);
    EXPECT_FLOAT_EQ(c.b, 0.75f);
    EXPECT_FLOAT_EQ(c.a, 0.25f * 0.25f + 0.75f);
}

}  // namespace

TEST(StainShape, AStainPaintedIntoAKeptPictureIsTheStainANewPictureGets) {
    // Two generators with one seed stay in step only if Redraw takes the same numbers in the same
    // order as Draw. One number more or less would make all later shapes differ.
    engine::Random drawn(11), redrawn(11);
    const auto oval = Oval();
    const auto pixels = StainShape::Pixels(oval);
    ASSERT_TRUE(pixels->hasPixels());
    EXPECT_EQ(pixels->name(), oval->name());
    StainShape kept;
    // The kept picture starts larger than a stain and fully white, so texels that are not cleared,
    // or a size that is not adjusted, show up in the comparison.
    std::shared_ptr<ui::Sprite> picture = ui::Sprite::FromPixels("old", 300, 200, std::vector<std::uint8_t>(300 * 200 * 4, 255));
    for (int i = 0; i < 12; ++i) {
        const std::int32_t side = i % 3 == 0 ? -1 : 1;
        const StainShape shape = StainShape::Draw(drawn, side);
        kept.Redraw(redrawn, side);
        ASSERT_EQ(kept.droplets.size(), shape.droplets.size()) << "no droplet of the last shape is left";
        EXPECT_EQ(kept.scaleX, shape.scaleX);
        EXPECT_EQ(kept.mirrored, shape.mirrored);
        const auto fresh = shape.Apply(oval);
        const std::uint64_t revision = picture->revision();
        const auto again = kept.Apply(pixels, picture);
        EXPECT_EQ(again, picture) << "painted into the kept picture";
        // The picture object stays the same, so only a higher revision can tell its users that the
        // contents have changed.
        EXPECT_GT(picture->revision(), revision);
        EXPECT_EQ(again->name(), fresh->name());
        ASSERT_EQ(again->width(), fresh->width());
        ASSERT_EQ(again->height(), fresh->height());
        EXPECT_TRUE(again->pixels() == fresh->pixels()) << "nothing of the picture's last stain shows";
    }
}

TEST(PaintTest, AStainPictureIsPaintedAgainOnlyOnceTheQueueLetsGoOfIt) {
    Ground g(2, 200);
    g.painter->DrawStain({100, 5, 0}, Oval(), 1);
    g.painter->DrawStain({120, 5, 0}, Oval(), -1);
    ASSERT_EQ(g.painter->DrawsList().size(), 2u);
    // A weak pointer does not keep the picture alive. If it can still be locked once the queue is
    // empty, the painter itself must be holding it.
    const std::weak_ptr<const ui::Sprite> first = g.painter->DrawsList()[0].TextureToDraw;
    EXPECT_NE(first.lock(), g.painter->DrawsList()[1].TextureToDraw) << "two stains in the queue, two pictures";
    // Two columns make a cycle of two frames, and the third frame removes both entries.
    g.fx.Frames(3);
    ASSERT_TRUE(g.painter->DrawsList().empty());
    const int painted = PaintedTexels(*g.painter->Tile(0, 0)) + PaintedTexels(*g.painter->Tile(1, 0));
    g.painter->DrawStain({100, 5, 0}, Oval(), 1);
    ASSERT_EQ(g.painter->DrawsList().size(), 1u);
    ASSERT_NE(first.lock(), nullptr) << "the painter kept the picture";
    EXPECT_EQ(g.painter->DrawsList()[0].TextureToDraw, first.lock()) << "a picture no one holds is painted again";
    // No frame has run since the new stain was queued. The tiles hold their own texels, so
    // painting the kept picture anew must not change what was copied from it.
    EXPECT_EQ(PaintedTexels(*g.painter->Tile(0, 0)) + PaintedTexels(*g.painter->Tile(1, 0)), painted)
        << "the tiles keep what was painted from it before";
}
