/*
 * Draws single items into an off-screen picture and judges the painter by the colours that land
 * there. Each test clears the picture, fills a DrawItem, hands it to the painter with a transform,
 * then reads pixels back, counted over a band of columns or sampled at chosen points. The cases of
 * a test share one picture, so the clear has to come before each draw.
 */
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/ItemPainter.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextCache.h"
#include "platform/ui/Sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

struct Ink {
    int red = 0, blue = 0, other = 0;
};

// Counts strongly red and strongly blue pixels in columns [x0, x1) of a black picture.
Ink Count(const sdl::Offscreen& p, int x0, int x1) {
    Ink ink;
    for (int y = 0; y < p.size().height; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t c = p.Pixel(x, y);
            const int r = c >> 24, g = (c >> 16) & 255, b = (c >> 8) & 255;
            // Grey edge pixels of white text, such as (50, 50, 50), fail both colour tests and
            // count as other, since their sum of 150 passes 120; fainter ones are ignored.
            if (r > 120 && g < 60 && b < 60) ++ink.red;
            else if (b > 120 && r < 60 && g < 60) ++ink.blue;
            else if (r + g + b > 120) ++ink.other;
        }
    }
    return ink;
}

class Painting : public ::testing::Test {
protected:
    void Clear() {
        SDL_SetRenderDrawColor(picture.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(picture.renderer());
    }
    // The order matters: the caches and the painter are built from members declared above them,
    // and are destroyed before those.
    sdl::FontLibrary fonts;
    sdl::Offscreen picture{400, 60};
    sdl::SpriteTextures sprites{picture.renderer()};
    sdl::TextCache text{picture.renderer(), fonts};
    sdl::ItemPainter painter{picture.renderer(), sprites, text};
};

TEST_F(Painting, WrappedTextBreaksAtWordsWithinItsBox) {
    // A box of no width means one unbroken line; 150 makes the same words wrap.
    for (int wrapWidth : {0, 150}) {
        Clear();
        ui::DrawItem item;
        item.kind = ui::DrawItem::Kind::Text;
        item.text.runs = ui::RichText::Parse("Волна один два три", engine::Color::white());
        item.text.fontSize = 20;
        item.text.min = {0, 60};  // the top edge
        item.text.max = {static_cast<float>(wrapWidth), 60};
        // The right-hand factor acts first, so the top edge y = 60 moves to 0 and the flip leaves
        // it on row 0, while y = 0 would land on row 60.
        painter.Draw(item, ui::Affine2::Scale(1, -1) * ui::Affine2::Translate({0, -60}));
        const Ink beyond = Count(picture, 151, 400);
        if (wrapWidth == 0) EXPECT_GT(beyond.other, 0) << "one line runs past 150 pixels";
        else EXPECT_EQ(beyond.other, 0) << "broken lines stay inside the box";
    }
}

TEST_F(Painting, AFlashLaysTheSpritesShapeInWhiteOverIt) {
    // A red square sprite whose right half is transparent, drawn over columns 0..60.
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) {
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * 4 + x) * 4)];
            p[0] = 220;
            p[3] = 255;
        }
    }
    const auto sprite = ui::Sprite::FromPixels("RedHalf", 4, 4, pixels, {0, 0}, 1);
    struct Case {
        float flash;
        bool white;
    };
    for (const bool textured : {true, false}) {
    for (const Case c : {Case{0, false}, Case{1, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.flash);
        SCOPED_TRACE(textured ? "a pixel sprite" : "flat colours, as vector art is drawn");
        Clear();
        ui::DrawItem item;
        if (textured) item.texture = sprite;
        item.flash = c.flash;
        const auto corner = [&](float x, float y, float u, float v) {
            ui::DrawItem::Vertex vx;
            vx.x = textured ? x : std::min(x, 30.0f);  // flat: only the left half is drawn
            vx.y = y;
            // Flat vertices carry the red that textured ones take from the sprite, so both ways of
            // drawing share the expected values below.
            vx.color = textured ? engine::Color::white() : engine::Color(220.0f / 255, 0, 0, 1);
            vx.u = u;
            vx.v = v;
            return vx;
        };
        item.vertices = {corner(0, 0, 0, 0), corner(60, 0, 1, 0), corner(60, 60, 1, 1),
                         corner(0, 0, 0, 0), corner(60, 60, 1, 1), corner(0, 60, 0, 1)};
        painter.Draw(item, ui::Affine2::Translate({0, 0}));
        // Four texels stretch over 60 pixels, 15 each, so the opaque half ends at column 30: x =
        // 10 lies inside it, x = 50 beyond it.
        const std::uint32_t inside = picture.Pixel(10, 30), outside = picture.Pixel(50, 30);
        const int r = static_cast<int>(inside >> 24), g = static_cast<int>((inside >> 16) & 255);
        EXPECT_EQ(outside >> 8, 0u) << "the transparent half stays transparent, flash or not";
        if (c.white) {
            EXPECT_GT(r, 240);
            EXPECT_GT(g, 240) << "a full flash is white";
        } else if (c.flash > 0) {
            // Halfway from (220, 0, 0) to white is about (238, 128, 128).
            EXPECT_GT(r, 220);
            EXPECT_GT(g, 100) << "half a flash lightens the red";
            EXPECT_LT(g, 160);
        } else {
            EXPECT_GT(r, 200);
            EXPECT_LT(g, 20) << "no flash: the sprite's own red";
        }
    }
    }
}

}  // namespace
