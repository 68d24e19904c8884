/*
 * Draws small pictures onto transparent in-memory sprites and checks the resulting bytes. Pixel
 * pictures and vector shapes go through the same Draw call, after which the helpers read single
 * texels or count the covered ones. The last test compares the whole target before and after a
 * draw to check the row range that Draw returns. Target rows count downwards from the top, while
 * vector shapes count y upwards.
 */
#include "platform/ui/SpritePainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Four zero bytes per texel give alpha 0 everywhere, so Covered starts at 0 on a new target.
std::shared_ptr<ui::Sprite> Blank(int w, int h) {
    return ui::Sprite::FromPixels("target", w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 0));
}

std::array<int, 4> At(const ui::Sprite& s, int x, int y) {
    // Texels lie row by row, four bytes each: (1, 2) on a sprite 4 wide starts at byte (2 * 4 + 1)
    // * 4 = 36. The point must lie inside the sprite.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width()) + static_cast<std::size_t>(x)) * 4;
    return {s.pixels()[i], s.pixels()[i + 1], s.pixels()[i + 2], s.pixels()[i + 3]};
}

// Visits the alpha bytes alone, at offsets 3, 7, 11 and so on. A texel painted with alpha 0 does
// not count.
int Covered(const ui::Sprite& s) {
    int n = 0;
    for (std::size_t i = 3; i < s.pixels().size(); i += 4) n += s.pixels()[i] != 0;
    return n;
}

TEST(SpritePainter, PixelPicturesLandTexelForTexelAndAreCutAtTheEdges) {
    // 2 × 2: red, green on the top row; blue, white below.
    const auto picture = ui::Sprite::FromPixels(
        "p", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    auto target = Blank(4, 4);
    ui::SpritePainter::Draw(*target, *picture, {1, 2});
    EXPECT_EQ(At(*target, 1, 2), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(At(*target, 2, 2), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(At(*target, 1, 3), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(At(*target, 2, 3), (std::array<int, 4>{255, 255, 255, 255}));
    EXPECT_EQ(Covered(*target), 4);

    auto corner = Blank(4, 4);
    // Texel (1, 1) of the picture lands on (0, 0); the other three get a negative column or row.
    ui::SpritePainter::Draw(*corner, *picture, {-1, -1});
    EXPECT_EQ(Covered(*corner), 1);
    EXPECT_EQ(At(*corner, 0, 0), (std::array<int, 4>{255, 255, 255, 255})) << "only the lower-right texel is inside";
    // Uses the same target again, so the count of 1 is the texel left by the draw before.
    ui::SpritePainter::Draw(*corner, *picture, {10, 10});
    EXPECT_EQ(Covered(*corner), 1) << "wholly outside: nothing";
}

TEST(SpritePainter, VectorArtFillsItsPixelsOnceWithYUp) {
    // A see-through blue square made of two triangles sharing a diagonal, and a red bar along its bottom.
    const auto picture = ui::Sprite::FromShapes("v", 4, 4,
                                                {{{0, 0, 1, 0.5f}, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
                                                 {{1, 0, 0, 1}, {{0, 0}, {4, 0}, {4, 1}, {0, 1}}}});
    auto target = Blank(8, 8);
    // A 4 × 4 picture at (2, 2) takes columns and rows 2 to 5, hence 16 texels.
    ui::SpritePainter::Draw(*target, *picture, {2, 2});
    EXPECT_EQ(Covered(*target), 16);
    for (int y = 2; y < 5; ++y) {
        // Alpha 0.5 becomes 128. A texel on the diagonal blended by both triangles would reach
        // alpha 0.75, about 191, and fail here.
        for (int x = 2; x < 6; ++x) EXPECT_EQ(At(*target, x, y), (std::array<int, 4>{0, 0, 255, 128})) << x << ", " << y;
    }
    // Shape y from 0 to 1 is the lowest row, 2 + 3 = 5 on the target; the opaque bar hides the
    // blue there.
    for (int x = 2; x < 6; ++x) EXPECT_EQ(At(*target, x, 5), (std::array<int, 4>{255, 0, 0, 255})) << "the bar is at the bottom";
}

TEST(SpritePainter, OverKeepsStraightAlpha) {
    const engine::Color onClear = ui::SpritePainter::Over({1, 0, 0, 0.5f}, engine::Color::clear());
    EXPECT_EQ(onClear, (engine::Color{1, 0, 0, 0.5f})) << "colour stays, coverage halves";
    const engine::Color onBlue = ui::SpritePainter::Over({1, 0, 0, 0.5f}, {0, 0, 1, 1});
    EXPECT_FLOAT_EQ(onBlue.r, 0.5f);
    EXPECT_FLOAT_EQ(onBlue.b, 0.5f);
    EXPECT_FLOAT_EQ(onBlue.a, 1);
    const engine::Color halfOnHalf = ui::SpritePainter::Over({1, 0, 0, 0.5f}, {0, 0, 1, 0.5f});
    EXPECT_FLOAT_EQ(halfOnHalf.a, 0.75f);
    // Alpha is 0.5 + 0.5 * 0.5 = 0.75, and straight red is 0.5 / 0.75 = 2/3.
    EXPECT_FLOAT_EQ(halfOnHalf.r, 2.0f / 3);
    // The combined alpha is 0 here, where dividing the colour by it would give NaN.
    EXPECT_EQ(ui::SpritePainter::Over(engine::Color::clear(), engine::Color::clear()), engine::Color::clear());
}

}  // namespace

TEST(SpritePainter, TheRowsItReportsHoldEveryPixelItChanged) {
    // The painter's callers look only at the rows it reports (a fading pass skips the rest), so
    // no changed pixel may lie outside them, wherever the picture lands.
    const auto pixels = ui::Sprite::FromPixels("p", 2, 3, std::vector<std::uint8_t>(2 * 3 * 4, 200));
    const auto shapes = ui::Sprite::FromShapes("v", 4, 4, {{{1, 0, 0, 1}, {{0, 0}, {4, 0}, {2, 4}}}});
    struct Case {
        const ui::Sprite* picture;
        engine::Vector2 at;
        bool paints;
    };
    // Covers cuts at each edge: at y -2 only the last of three rows shows, at y 7 only the first,
    // and x -1 cuts the left side.
    const Case cases[] = {
        {pixels.get(), {1, 2}, true},  {pixels.get(), {0, -2}, true}, {pixels.get(), {3, 7}, true},
        {pixels.get(), {1, 20}, false}, {shapes.get(), {1, 1}, true}, {shapes.get(), {-1, 6}, true},
        {shapes.get(), {1, -9}, false},
    };
    for (const Case& c : cases) {
        auto target = Blank(6, 8);
        // A copy, because Draw writes into the target's own pixels.
        const std::vector<std::uint8_t> before = target->pixels();
        const ui::SpritePainter::Rows rows = ui::SpritePainter::Draw(*target, *c.picture, c.at);
        bool changed = false;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 6; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * 6 + static_cast<std::size_t>(x)) * 4;
                if (std::equal(before.begin() + static_cast<std::ptrdiff_t>(i), before.begin() + static_cast<std::ptrdiff_t>(i + 4),
                               target->pixels().begin() + static_cast<std::ptrdiff_t>(i))) {
                    continue;
                }
                changed = true;
                // The range is half open: last is one past the final row, so it may equal the
                // height, 8.
                EXPECT_TRUE(y >= rows.first && y < rows.last) << c.at.x << "," << c.at.y << " row " << y;
            }
        }
        EXPECT_EQ(changed, c.paints) << c.at.x << "," << c.at.y;
        EXPECT_GE(rows.first, 0);
        EXPECT_LE(rows.last, 8);
    }
}
