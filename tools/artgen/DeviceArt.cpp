/*
 * Draws the device sprites from flat shapes, one function per sprite, and returns them together
 * from Build. Coordinates are sprite pixels with y pointing up from the lower edge. The order of
 * the calls in a function matters: broad, dark or translucent shapes go down first and highlights
 * follow on top of them. Zigzags, fuses and ring outlines go through Stroke, which the other
 * functions share. Canvas size, pivot and certain points, such as the orb, the mine's light and
 * the fuse end, are fixed distances that the header promises to users of the sprites, so they must
 * change together.
 */
#include "tools/artgen/DeviceArt.h"

#include "tools/artgen/Palette.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace artgen {

namespace {

using P = Palette;
using Color = skeleton::Color;

constexpr float kPi = std::numbers::pi_v<float>;

/// The tower's copper windings.
constexpr Color kCopper = Color{0.80f, 0.48f, 0.22f};

/// A stroke of the given width along the points: one quad per stretch, so every piece stays a simple polygon.
void Stroke(SpriteDrawing& s, const std::vector<skeleton::Point>& points, float width, Color color) {
    const float half = width / 2;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const skeleton::Point a = points[i], b = points[i + 1];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Repeated points have no direction, and dividing by their zero length would spoil the
        // quad.
        if (length <= 0) continue;
        // This is the unit normal scaled to half the width; the quad spans it on both sides of the
        // line.
        const float nx = -dy / length * half, ny = dx / length * half;
        s.Fill({{a.x + nx, a.y + ny}, {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny}}, color);
        // A disc at the end of the stretch fills the wedge that opens between two quads at a bend.
        // The first point of the path gets none, so a stroke starts flat and ends round.
        s.Circle(b.x, b.y, half, color);
    }
}

SpriteDrawing Tower() {
    SpriteDrawing s("Tower", 64, 150, {0.5f, 0});
    s.Fill(Shapes::Ellipse(32, 4, 30, 4, 20), P::kShadow);
    // Foot: a steel plate with a hazard band.
    s.Fill({{4, 0}, {60, 0}, {55, 14}, {9, 14}}, P::kSteelDark);
    s.Fill({{9, 10}, {55, 10}, {54, 14}, {10, 14}}, P::kSteel);
    for (int i = 0; i < 5; ++i) {
        // The stripes start at x = 12, 21, 30, 39 and 48 and slant 3 to the right, so the last one
        // ends at 55, still on the plate.
        const float x = 12.0f + 9.0f * static_cast<float>(i);
        s.Fill({{x, 3}, {x + 4, 3}, {x + 7, 8}, {x + 3, 8}}, P::kHeavyYellow);
    }
    // Mast, lit from the left.
    s.Rect(27, 14, 10, 92, P::kSteel);
    s.Rect(33, 14, 4, 92, P::kSteelDark);
    for (int i = 0; i < 5; ++i) {
        // Five windings sit at y = 44 to 92. The mast ends at 106, two units inside the collar
        // that starts at 104, so no gap shows.
        const float y = 44.0f + 12.0f * static_cast<float>(i);
        s.Fill(Shapes::Ellipse(32, y, 15, 4, 16), P::Shade(kCopper, 0.7f));
        s.Fill(Shapes::Ellipse(31, y + 1, 13, 2.5f, 16), kCopper);
        s.Fill(Shapes::Ellipse(27, y + 1.5f, 5, 1, 10), P::Mix(kCopper, P::kWhite, 0.45f));
    }
    // Collar and orb.
    s.Fill({{20, 104}, {44, 104}, {39, 114}, {25, 114}}, P::kSteelDark);
    s.Circle(32, 126, 21, P::WithAlpha(P::kElectric, 0.25f));
    s.Circle(32, 126, 14, P::kElectric);
    s.Circle(32, 126, 9, P::Mix(P::kElectric, P::kWhite, 0.6f));
    s.Circle(27, 131, 3, P::kWhite);
    Stroke(s, {{14, 134}, {9, 140}, {12, 144}, {6, 149}}, 1.6f, P::kWhite);
    Stroke(s, {{50, 120}, {55, 124}, {53, 129}, {60, 133}}, 1.6f, P::kWhite);
    return s;
}

SpriteDrawing Ring() {
    // The centre at 202 leaves a margin of 2 around the radius of 200 on the 404 canvas.
    constexpr float kRadius = 200, kCentre = 202;
    SpriteDrawing s("TowerRing", 404, 404);
    s.Fill(Shapes::Ellipse(kCentre, kCentre, kRadius, kRadius, 72), P::WithAlpha(P::kElectric, 0.06f));
    std::vector<skeleton::Point> inner, outer;
    // The loop runs to 72 inclusive so that the last point repeats the first and the stroke closes
    // the circle.
    for (int i = 0; i <= 72; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 72;
        // The outer stroke is 3 wide and centred at 198.5, so its outer edge falls exactly on the
        // range of 200.
        outer.push_back({kCentre + (kRadius - 1.5f) * std::cos(a), kCentre + (kRadius - 1.5f) * std::sin(a)});
        inner.push_back({kCentre + (kRadius - 8) * std::cos(a), kCentre + (kRadius - 8) * std::sin(a)});
    }
    Stroke(s, inner, 1.5f, P::WithAlpha(P::kElectric, 0.25f));
    Stroke(s, outer, 3, P::WithAlpha(P::kElectric, 0.6f));
    return s;
}

SpriteDrawing Bolt() {
    SpriteDrawing s("ZapBolt", 128, 28, {0, 0.5f});
    // The path starts and ends at y = 14, the height of the pivot, so a bolt that is turned and
    // stretched keeps both ends on its line.
    const std::vector<skeleton::Point> path{{0, 14}, {14, 20}, {26, 9},  {40, 18}, {54, 6},  {68, 19},
                                            {82, 10}, {96, 21}, {108, 8}, {118, 16}, {128, 14}};
    // The same path is stroked three times, ever thinner and paler, which gives a glow around a
    // white core.
    Stroke(s, path, 7, P::WithAlpha(P::kElectric, 0.45f));
    Stroke(s, path, 3, P::Mix(P::kElectric, P::kWhite, 0.5f));
    Stroke(s, path, 1.2f, P::kWhite);
    return s;
}

SpriteDrawing Mine() {
    // Drawn on a 48 x 22 grid, shown 1.3 times as large so that it reads beside a hero.
    constexpr float k = 1.3f;
    // The canvas is the grid times k, rounded: 48 * 1.3 = 62.4 and 22 * 1.3 = 28.6. A change of k
    // needs a new canvas size here.
    SpriteDrawing s("Mine", 62, 29, {0.5f, 0});
    auto fill = [&](const Polygon& p, Color c) { s.Fill(Shapes::Scale(p, k, k), c); };
    auto circle = [&](float x, float y, float r, Color c) { s.Circle(x * k, y * k, r * k, c); };
    fill(Shapes::Ellipse(24, 2, 24, 3, 16), P::kShadow);
    fill(Shapes::Ellipse(24, 7, 19, 8, 20), P::kGunOlive);
    fill(Shapes::Ellipse(20, 10, 9, 3, 12), P::Mix(P::kGunOlive, P::kWhite, 0.25f));
    fill({{1, 1}, {47, 1}, {44, 8}, {4, 8}}, P::kSteelDark);
    fill({{4, 6}, {44, 6}, {44, 8}, {4, 8}}, P::kSteel);
    for (float x : {10.0f, 24.0f, 38.0f}) {
        circle(x, 4, 1.3f, P::kInk);
    }
    fill(Shapes::RoundRect(18, 13, 12, 4, 1.5f), P::kSteel);
    // The light ends up at 18.5 * 1.3 = 24 units above the foot.
    circle(24, 18.5f, 2.5f, P::kMedicRed);
    return s;
}

SpriteDrawing Dynamite() {
    SpriteDrawing s("Dynamite", 32, 48, {0.5f, 0});
    s.Fill(Shapes::Ellipse(16, 1.5f, 15, 2, 14), P::kShadow);
    for (int i = 0; i < 3; ++i) {
        const float x = 2.0f + 9.5f * static_cast<float>(i);
        s.Fill(Shapes::RoundRect(x, 1, 9, 32, 2.5f), P::Shade(P::kMedicRed, 0.75f));
        // The lighter face is 6 wide over a body of 9, which leaves a shaded strip of 3 on the
        // right.
        s.Fill(Shapes::RoundRect(x, 1, 6, 32, 2.5f), P::kMedicRed);
        s.Fill(Shapes::Ellipse(x + 4.5f, 31.5f, 3.5f, 1.5f, 10), P::kSand);
    }
    s.Rect(1, 11, 30, 6, P::kInk);
    s.Rect(1, 15, 30, 1, P::kSteelDark);
    // The fuse ends at (20, 44). With the pivot at x = 16 that is 4 right and 44 up, the place for
    // the spark.
    Stroke(s, {{16, 32}, {16, 37}, {19, 40}, {20, 44}}, 1.6f, P::kInk);
    return s;
}

SpriteDrawing FuseSpark() {
    SpriteDrawing s("FuseSpark", 16, 16);
    s.Circle(8, 8, 7, P::WithAlpha(P::kFireOrange, 0.45f));
    s.Fill(Shapes::Star(8, 8, 7, 2.5f, 6), P::kFireYellow);
    s.Circle(8, 8, 2, P::kWhite);
    return s;
}

}  // namespace

// Elements of a braced list are copied into the vector, so SpriteDrawing has to stay copyable.
std::vector<SpriteDrawing> DeviceArt::Build() { return {Tower(), Ring(), Bolt(), Mine(), Dynamite(), FuseSpark()}; }

}  // namespace artgen
