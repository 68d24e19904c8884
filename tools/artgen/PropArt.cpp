/*
 * Draws bullets, effects and supply items as lists of named sprites built from flat shapes,
 * painted back to front, so the order of the fills matters. Coordinates are the sprite's own units
 * with y growing upwards, and things that stand on the ground or on a crate have their pivot at
 * the bottom middle. Bullets shares the Slug and Trail helpers, and Items builds its boxes on
 * Crate and its barricades from one function per material and damage level. Effects passes a
 * single random generator through its blood pictures, so their order affects how they look.
 */
#include "tools/artgen/PropArt.h"

#include "tools/artgen/ArtRandom.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/WeaponArt.h"

#include <cmath>
#include <numbers>
#include <string>

namespace artgen {

namespace {

using P = Palette;
using Color = skeleton::Color;

constexpr float kPi = std::numbers::pi_v<float>;

/// A streak fading out behind a projectile that flies towards +x.
void Trail(SpriteDrawing& s, float x0, float x1, float cy, float half, Color color) {
    // A triangle with its point at x0 and its wide side at x1. The alpha is the same all over, so
    // the streak fades only by narrowing, and any alpha in color is replaced.
    s.Fill({{x0, cy}, {x1, cy - half}, {x1, cy + half}}, P::WithAlpha(color, 0.45f));
}

// The trail runs to 0.6 of the width and the body starts at 0.45, so they overlap without a gap.
// For Bullet1, 16 by 5, the body covers x 7.2 to 16 and is 3 high with a corner radius of 1.5,
// which makes its ends fully round.
SpriteDrawing Slug(const std::string& name, int w, int h, Color core, Color glow) {
    SpriteDrawing s(name, w, h);
    const float cy = h / 2.0f;
    Trail(s, 0, w * 0.6f, cy, h * 0.35f, glow);
    s.Fill(Shapes::RoundRect(w * 0.45f, cy - h * 0.3f, w * 0.55f, h * 0.6f, h * 0.3f), core);
    return s;
}

}  // namespace

std::vector<SpriteDrawing> PropArt::Bullets() {
    std::vector<SpriteDrawing> out;
    out.push_back(Slug("Bullet1", 16, 5, P::kGold, P::kFlashWhite));
    out.push_back(Slug("Bullet2", 20, 4, P::kFireYellow, P::kFireYellow));
    {
        SpriteDrawing s("Bullet3", 12, 7);
        Trail(s, 0, 8, 3.5f, 2.5f, P::kFireOrange);
        s.Circle(8.5f, 3.5f, 3, P::kFireYellow);
        out.push_back(s);
    }
    out.push_back(Slug("Bullet4", 24, 5, P::kFireOrange, P::kFireYellow));
    {
        SpriteDrawing s("Bullet5", 28, 10);
        Trail(s, 0, 18, 5, 4, P::kElectric);
        s.Fill(Shapes::Ellipse(19, 5, 8, 4.5f, 14), P::WithAlpha(P::kElectric, 0.8f));
        s.Fill(Shapes::Ellipse(20, 5, 5, 2.5f, 12), P::kWhite);
        out.push_back(s);
    }
    // Both names get the same picture, so a change to these shapes shows in both. From the left
    // come the flame up to x 8, the fins, the body from 12 to 32 and the red nose up to 40.
    for (const char* name : {"Bullet6", "Rocket"}) {
        SpriteDrawing s(name, 40, 14);
        s.Fill({{0, 7}, {8, 3}, {6, 7}, {8, 11}}, P::kFireOrange);
        s.Fill({{3, 7}, {8, 5}, {8, 9}}, P::kFireYellow);
        s.Fill({{8, 4}, {10, 2}, {14, 4}, {14, 10}, {10, 12}, {8, 10}}, P::kGunMetal);
        s.Fill(Shapes::RoundRect(12, 4, 20, 6, 1.5f), P::kGunOlive);
        s.Fill({{32, 4}, {40, 7}, {32, 10}}, P::kMedicRed);
        out.push_back(s);
    }
    {
        SpriteDrawing s("SpitAcid", 22, 14);
        Trail(s, 0, 12, 7, 4, P::kAcidGreen);
        s.Fill(Shapes::Blob(14, 7, 6, {1.0f, 0.85f, 1.1f, 0.9f, 1.05f}), P::kAcidGreen);
        s.Circle(16, 8.5f, 2, P::Mix(P::kAcidGreen, P::kWhite, 0.5f));
        out.push_back(s);
    }
    {
        SpriteDrawing s("SpitIce", 22, 14);
        Trail(s, 0, 12, 7, 4, P::kIceBlue);
        s.Fill({{8, 7}, {13, 2}, {22, 7}, {13, 12}}, P::kIceBlue);
        s.Fill({{13, 7}, {15, 4}, {20, 7}, {15, 10}}, P::kWhite);
        out.push_back(s);
    }
    {
        SpriteDrawing s("Fireball", 24, 16);
        s.Fill({{0, 8}, {10, 2}, {14, 8}, {10, 14}}, P::WithAlpha(P::kFireOrange, 0.6f));
        s.Circle(15, 8, 7, P::kFireOrange);
        s.Circle(16, 8, 4, P::kFireYellow);
        out.push_back(s);
    }
    return out;
}

std::vector<SpriteDrawing> PropArt::Effects() {
    std::vector<SpriteDrawing> out;
    // Width and height of Flash1 to Flash3; the names count from 1, the rows from 0.
    const float flashes[][2] = {{32, 24}, {44, 32}, {60, 44}};
    for (int i = 0; i < 3; ++i) {
        const float w = flashes[i][0], h = flashes[i][1];
        // The pivot sits on the muzzle, at the left edge: the flash bursts forwards.
        SpriteDrawing s("Flash" + std::to_string(i + 1), static_cast<int>(w), static_cast<int>(h), {0, 0.5f});
        // The unit star is moved by 1, 1 first, so that it fills 0 to 2 on both axes, and scaled
        // afterwards. For Flash1 the factors are 16 and 12, which stretch it over the whole 32 by
        // 24 sprite with its left point on the pivot.
        s.Fill(Shapes::Scale(Shapes::Translate(Shapes::Star(0, 0, 1, 0.45f, 8, 0), 1, 1), w / 2, h / 2),
               P::WithAlpha(P::kFireOrange, 0.75f));
        s.Fill(Shapes::Scale(Shapes::Translate(Shapes::Star(0, 0, 1, 0.5f, 6, 20), 1, 1), w / 3, h / 3.2f),
               P::kFireYellow);
        s.Fill(Shapes::Translate(Shapes::Ellipse(0, 0, w / 6, h / 6, 12), w / 3, h / 2), P::kFlashWhite);
        out.push_back(s);
    }
    {
        SpriteDrawing s("FlashFlame", 160, 40, {0, 0.5f});
        s.Fill({{0, 16}, {40, 6}, {80, 12}, {120, 2}, {160, 20}, {120, 38}, {80, 28}, {40, 34}, {0, 24}},
               P::WithAlpha(P::kFireOrange, 0.85f));
        s.Fill({{0, 18}, {50, 14}, {100, 18}, {130, 20}, {100, 26}, {50, 26}, {0, 22}}, P::kFireYellow);
        out.push_back(s);
    }

    // One generator serves the splashes and then the stains. The splashes have 8, 9 and 10 dots
    // with three draws each, 81 in all, so changing their count also changes every stain.
    ArtRandom random(7);
    for (int i = 1; i <= 3; ++i) {
        SpriteDrawing s("BloodSplash" + std::to_string(i), 48, 48);
        s.Fill(Shapes::Blob(24, 24, 9, {1.0f, 0.7f, 1.15f, 0.8f, 1.05f, 0.75f}), P::kBlood);
        for (int k = 0; k < 7 + i; ++k) {
            // Angle, distance and radius are separate declarators, which are evaluated from left
            // to right. Drawn as arguments of one call, they could come in an order that depends
            // on the compiler.
            const float a = random.Range(0, 2 * kPi), d = random.Range(12, 21), r = random.Range(1.5f, 3.5f);
            s.Circle(24 + d * std::cos(a), 24 + d * std::sin(a), r, k % 3 == 0 ? P::kBloodDark : P::kBlood);
        }
        out.push_back(s);
    }
    for (int i = 1; i <= 3; ++i) {
        // The outline is written in multiples of size, so the drops differ only in scale.
        // BloodDrop1 has size 5 and is 10 by 15, with its tip at the top and its widest part, x 1
        // to 9, at height 6.
        const float size = 4.0f + static_cast<float>(i);
        SpriteDrawing s("BloodDrop" + std::to_string(i), static_cast<int>(size * 2), static_cast<int>(size * 3));
        s.Fill({{size, size * 3}, {size * 1.8f, size * 1.2f}, {size * 1.6f, size * 0.45f}, {size, 0},
                {size * 0.4f, size * 0.45f}, {size * 0.2f, size * 1.2f}},
               P::kBlood);
        out.push_back(s);
    }
    for (int i = 1; i <= 4; ++i) {
        // Stains lie flat on the ground, so they are wide and low.
        SpriteDrawing s("BloodStain" + std::to_string(i), 64, 24);
        std::vector<float> lumps;
        for (int k = 0; k < 6; ++k) {
            lumps.push_back(random.Range(0.75f, 1.15f));
        }
        // The blob is built once at unit size and scaled twice, so the bright middle repeats the
        // lumps of the dark edge around it.
        const Polygon blob = Shapes::Blob(0, 0, 1, lumps);
        s.Fill(Shapes::Translate(Shapes::Scale(blob, 26, 8), 32, 12), P::kBloodDark);
        s.Fill(Shapes::Translate(Shapes::Scale(blob, 15, 4.5f), 30, 13), P::kBlood);
        // A stray drop beside the stain moves right with the number, to x 12, 16, 20 and 24, which
        // helps to tell the four pictures apart.
        s.Circle(8 + 4.0f * static_cast<float>(i), 5, 2.5f, P::kBloodDark);
        out.push_back(s);
    }
    {
        SpriteDrawing s("AcidStain", 64, 24);
        s.Fill(Shapes::Translate(Shapes::Scale(Shapes::Blob(0, 0, 1, {1.0f, 0.8f, 1.1f, 0.9f}), 28, 9), 32, 12),
               P::WithAlpha(P::kAcidGreen, 0.8f));
        s.Circle(24, 13, 3, P::Mix(P::kAcidGreen, P::kWhite, 0.4f));
        s.Circle(40, 10, 2, P::Mix(P::kAcidGreen, P::kWhite, 0.4f));
        out.push_back(s);
    }
    {
        SpriteDrawing s("Blast1", 160, 160);
        s.Fill(Shapes::Star(80, 80, 78, 48, 12, 10), P::WithAlpha(P::kFireOrange, 0.8f));
        s.Fill(Shapes::Star(80, 80, 56, 36, 9, 30), P::kFireYellow);
        s.Circle(80, 80, 26, P::kFlashWhite);
        out.push_back(s);
    }
    {
        SpriteDrawing s("Blast2", 160, 160);
        s.Fill(Shapes::Blob(80, 80, 66, {1.0f, 0.85f, 1.1f, 0.9f, 1.05f, 0.8f, 1.1f}), P::WithAlpha(P::kSmoke, 0.85f));
        // The layers shrink and their centres rise from 80 to 86 and 90, so the fire sits towards
        // the top of the smoke.
        s.Fill(Shapes::Blob(80, 86, 44, {1.0f, 0.8f, 1.1f, 0.9f, 1.1f}), P::WithAlpha(P::kFireOrange, 0.8f));
        s.Fill(Shapes::Blob(82, 90, 24, {1.0f, 0.8f, 1.2f, 0.9f}), P::kFireYellow);
        out.push_back(s);
    }
    {
        SpriteDrawing s("Smoke", 64, 64);
        s.Circle(26, 28, 18, P::WithAlpha(P::kSmoke, 0.7f));
        s.Circle(40, 36, 16, P::WithAlpha(P::kSmoke, 0.7f));
        s.Circle(32, 44, 14, P::WithAlpha(P::Shade(P::kSmoke, 1.3f), 0.7f));
        out.push_back(s);
    }
    {
        SpriteDrawing s("Puff", 48, 48);
        // Six circles stand 60 degrees apart, 13 from the middle. With a radius of 8 they reach 21
        // of the 24 units available and leave a hole of radius 5, which the middle circle of
        // radius 11 closes.
        for (int k = 0; k < 6; ++k) {
            const float a = 2 * kPi * static_cast<float>(k) / 6;
            s.Circle(24 + 13 * std::cos(a), 24 + 13 * std::sin(a), 8, P::WithAlpha(P::kParachute, 0.75f));
        }
        s.Circle(24, 24, 11, P::WithAlpha(P::kParachute, 0.85f));
        out.push_back(s);
    }
    {
        // Ice over a frozen hero: about as big as a hero, pivot at its feet.
        SpriteDrawing s("IceCrust", 96, 130, {0.5f, 0});
        s.Fill({{6, 0}, {90, 0}, {94, 70}, {80, 118}, {52, 130}, {20, 122}, {2, 80}}, P::WithAlpha(P::kIceBlue, 0.45f));
        s.Fill({{20, 10}, {40, 60}, {30, 110}, {14, 70}}, P::WithAlpha(P::kWhite, 0.35f));
        s.Fill({{60, 20}, {80, 50}, {74, 100}, {58, 70}}, P::WithAlpha(P::kIceDeep, 0.35f));
        out.push_back(s);
    }
    {
        SpriteDrawing s("IceShard", 16, 16);
        s.Fill({{8, 0}, {14, 6}, {10, 16}, {3, 9}}, P::kIceBlue);
        s.Fill({{8, 3}, {11, 7}, {9, 12}}, P::kWhite);
        out.push_back(s);
    }
    {
        SpriteDrawing s("AcidBubbles", 64, 48);
        // Each row is x, y and radius. The highlight is offset up and to the left by 0.3 of the
        // radius: the bubble at 30, 18 with radius 8 gets one of radius 2.4 at 27.6, 20.4.
        const float bubbles[][3] = {{14, 10, 6}, {30, 18, 8}, {48, 12, 5}, {22, 32, 4}, {42, 36, 5}, {54, 28, 3}};
        for (const auto& b : bubbles) {
            s.Circle(b[0], b[1], b[2], P::WithAlpha(P::kAcidGreen, 0.7f));
            s.Circle(b[0] - b[2] * 0.3f, b[1] + b[2] * 0.3f, b[2] * 0.3f, P::WithAlpha(P::kWhite, 0.6f));
        }
        out.push_back(s);
    }
    {
        SpriteDrawing s("Spark", 24, 96, {0.5f, 0});
        // The points climb one side of the bolt and come back down the other. It is 4 wide at each
        // bend and closes to a point at both ends.
        s.Fill({{12, 0}, {16, 24}, {8, 40}, {18, 64}, {10, 96}, {14, 64}, {4, 40}, {12, 24}}, P::kElectric);
        out.push_back(s);
    }
    {
        SpriteDrawing s("MoneySign", 40, 40);
        s.Circle(20, 20, 18, P::Shade(P::kGold, 0.75f));
        // The bright disc sits one unit higher than the dark one, so the rim is 4 wide at the
        // bottom and 2 at the top, which makes the coin look thick.
        s.Circle(20, 21, 15, P::kGold);
        // A dollar sign: an S of two hooks and a stroke through it.
        s.Rect(18.5f, 8, 3, 26, P::Shade(P::kGold, 0.6f));
        s.Fill({{12, 12}, {24, 12}, {28, 16}, {26, 21}, {16, 23}, {15, 25}, {27, 25}, {27, 29}, {16, 29},
                {12, 25}, {14, 20}, {24, 18}, {24, 16}, {12, 16}},
               P::Shade(P::kGold, 0.6f));
        out.push_back(s);
    }
    return out;
}

namespace {

/// A wooden crate with a badge on its front; the badge shows what is inside.
SpriteDrawing Crate(const std::string& name, Color wood, Color badge) {
    // The badge covers x 12 to 40 and y 8 to 36, with its middle at 26, 22. Callers paint on top
    // of it with fixed coordinates, so moving the badge means moving their pictures too.
    SpriteDrawing s(name, 52, 44, {0.5f, 0});
    s.Rect(0, 0, 52, 44, P::Shade(wood, 0.7f));
    s.Rect(3, 3, 46, 38, wood);
    s.Rect(3, 20, 46, 4, P::Shade(wood, 0.75f));
    s.Fill({{3, 3}, {8, 3}, {49, 37}, {49, 41}, {44, 41}, {3, 7}}, P::Shade(wood, 0.85f));
    s.Fill(Shapes::RoundRect(12, 8, 28, 28, 4), badge);
    return s;
}

// x and y are the lower left corner and all measures are fractions of size, so the icon fits any
// square. Every kind other than 0 and 1 draws the steel plate, so a new kind needs its own case.
void BarricadeIcon(SpriteDrawing& s, int kind, float x, float y, float size) {
    switch (kind) {
    case 0:
        s.Rect(x, y + size * 0.15f, size, size * 0.25f, P::kWood);
        s.Rect(x, y + size * 0.6f, size, size * 0.25f, P::kWood);
        s.Rect(x + size * 0.15f, y, size * 0.18f, size, P::kWoodDark);
        s.Rect(x + size * 0.67f, y, size * 0.18f, size, P::kWoodDark);
        break;
    case 1:
        s.Fill(Shapes::RoundRect(x, y, size * 0.48f, size * 0.4f, size * 0.15f), P::kSand);
        s.Fill(Shapes::RoundRect(x + size * 0.52f, y, size * 0.48f, size * 0.4f, size * 0.15f), P::kSand);
        // The upper bag starts at 0.26 and is 0.48 wide, so its middle is at 0.5, over the gap
        // between the two lower bags.
        s.Fill(Shapes::RoundRect(x + size * 0.26f, y + size * 0.42f, size * 0.48f, size * 0.4f, size * 0.15f),
               P::kSandDark);
        break;
    default:
        s.Rect(x, y, size, size * 0.9f, P::kSteel);
        s.Rect(x, y + size * 0.35f, size, size * 0.2f, P::kHeavyYellow);
        s.Circle(x + size * 0.15f, y + size * 0.75f, size * 0.06f, P::kSteelDark);
        s.Circle(x + size * 0.85f, y + size * 0.75f, size * 0.06f, P::kSteelDark);
        break;
    }
}

// The canvas and pivot are the same at every damage level, so the barricade keeps its place when
// one picture replaces another.
SpriteDrawing Wood(int damage) {
    SpriteDrawing s("BarricadeWood" + std::to_string(damage), 90, 72, {0.5f, 0});
    const float posts[] = {8, 40, 72};
    // Post i snaps once damage reaches 3 - i, so the right one goes first: at damage 1 it drops
    // from 62 to 46. At damage 3 the heights from the left are 30, 38 and 46.
    for (int i = 0; i < 3; ++i) {
        // Damage snaps posts one by one, shortest last.
        const float h = damage >= 3 - i ? 30.0f + 8.0f * static_cast<float>(i) : 70.0f - 4.0f * static_cast<float>(i);
        s.Fill({{posts[i], 0}, {posts[i] + 10, 0}, {posts[i] + 10, h - 4}, {posts[i] + 5, h}, {posts[i], h - 3}},
               P::kWoodDark);
    }
    // The lower plank lasts until damage 3. The upper one is whole up to damage 1, and from 2 on
    // only a broken stump on the left remains.
    if (damage < 3) {
        s.Fill({{2, 14}, {88, 20}, {88, 30}, {2, 24}}, P::kWood);
    }
    if (damage < 2) {
        s.Fill({{2, 44}, {88, 38}, {88, 48}, {2, 54}}, P::kWood);
    } else {
        s.Fill({{2, 40}, {40, 36}, {44, 30}, {36, 44}, {2, 50}}, P::Shade(P::kWood, 0.9f));
    }
    if (damage == 0) {
        s.Fill({{6, 8}, {14, 4}, {84, 60}, {76, 66}}, P::Shade(P::kWood, 1.1f));
    } else {
        s.Fill({{6, 8}, {14, 4}, {50, 34}, {46, 40}}, P::Shade(P::kWood, 1.1f));
        s.Fill({{52, 40}, {84, 60}, {80, 64}, {56, 46}}, P::Shade(P::kWood, 1.1f));
    }
    // One splinter lies on the ground for each damage level, 22 units apart.
    for (int n = 0; n < damage; ++n) {
        s.Fill({{20.0f + 22 * n, 2}, {30.0f + 22 * n, 2}, {26.0f + 22 * n, 7}}, P::kWoodDark);
    }
    return s;
}

SpriteDrawing Sandbags(int damage) {
    SpriteDrawing s("BarricadeSand" + std::to_string(damage), 96, 64, {0.5f, 0});
    const int rows[] = {4, 3, 2};
    int index = 0;
    // Bags are numbered from the bottom left: 0 to 3, then 4 to 6, then 7 and 8. Damage 0 to 3
    // leaves 9, 8, 6 and 3 bags, the last three being 0, 2 and 3. The numbers in the test below
    // depend on the row sizes, so both must change together.
    for (int row = 0; row < 3; ++row) {
        const float w = 24, h = 18;
        const float x0 = 48 - w * rows[row] / 2.0f;
        // index advances in the loop header, so a bag skipped by continue still uses up its number
        // and the others keep their places and shades.
        for (int i = 0; i < rows[row]; ++i, ++index) {
            // Each damage level tears away a few bags, from the top down.
            const bool gone = (damage >= 1 && index == 8) || (damage >= 2 && (index == 7 || index == 5)) ||
                              (damage >= 3 && (index == 6 || index == 4 || index == 1));
            if (gone) {
                continue;
            }
            const Color c = (index % 2 == 0) ? P::kSand : P::Shade(P::kSand, 0.92f);
            s.Fill(Shapes::RoundRect(x0 + w * i + 1, h * row * 0.95f, w - 2, h, 6), c);
            s.Rect(x0 + w * i + w / 2 - 1, h * row * 0.95f + 3, 2, h - 6, P::kSandDark);
        }
    }
    if (damage >= 2) {
        s.Fill({{20, 0}, {76, 0}, {64, 6}, {34, 7}}, P::kSandDark);
    }
    return s;
}

SpriteDrawing Steel(int damage) {
    SpriteDrawing s("BarricadeSteel" + std::to_string(damage), 88, 76, {0.5f, 0});
    // The plate keeps its full height up to damage 2 and is cut to 58 at damage 3. From damage 2
    // on its upper left corner also sags, 14 below the top instead of 6.
    const float top = damage >= 3 ? 58 : 76;
    s.Fill({{0, 0}, {88, 0}, {88, top - 6}, {80, top}, {8, top}, {0, top - (damage >= 2 ? 14 : 6)}}, P::kSteelDark);
    s.Fill({{4, 4}, {84, 4}, {84, top - 8}, {78, top - 4}, {10, top - 4}, {4, top - (damage >= 2 ? 16 : 8)}},
           P::kSteel);
    for (int i = 0; i < 5; ++i) {
        const float x = 8.0f + 16.0f * static_cast<float>(i);
        s.Fill({{x, 18}, {x + 8, 18}, {x + 14, 28}, {x + 6, 28}}, P::kHeavyYellow);
    }
    for (float x : {10.0f, 78.0f}) {
        // The upper bolts are measured from the top, so they move down from 62 to 44 when the
        // plate is cut.
        for (float y : {10.0f, top - 14}) {
            s.Circle(x, y, 2.5f, P::kSteelDark);
        }
    }
    const float dents[][3] = {{30, 48, 7}, {60, 38, 8}, {44, 14, 6}};
    // Each damage level adds the next dent and keeps the earlier ones. The limit of top - 14
    // matters only at damage 3, where it lowers the first dent from 48 to 44 to keep it on the
    // shortened plate.
    for (int i = 0; i < damage; ++i) {
        s.Fill(Shapes::Blob(dents[i][0], std::min(dents[i][1], top - 14), dents[i][2], {1.0f, 0.7f, 1.1f, 0.8f}),
               P::Shade(P::kSteelDark, 0.8f));
        s.Circle(dents[i][0], std::min(dents[i][1], top - 14), dents[i][2] * 0.35f, P::kInk);
    }
    return s;
}

}  // namespace

std::vector<SpriteDrawing> PropArt::Items() {
    std::vector<SpriteDrawing> out;
    for (int type = 1; type <= 3; ++type) {
        SpriteDrawing s = Crate("Box" + std::to_string(type), P::kCrate, P::Shade(P::kCrate, 0.6f));
        // Types 1 to 3 map to icon kinds 0 to 2. The icon fills x 16 to 36 and y 12 to 32, which
        // leaves 4 units of badge on every side.
        BarricadeIcon(s, type - 1, 16, 12, 20);
        out.push_back(s);
    }
    // The order sets the contents of Box4 to Box8, since the box type minus 4 is the index here.
    const WeaponArt::Design weapons[] = {WeaponArt::Design::Smg, WeaponArt::Design::Shotgun,
                                         WeaponArt::Design::MachineGun, WeaponArt::Design::RayGun,
                                         WeaponArt::Design::Launcher};
    for (int type = 4; type <= 8; ++type) {
        SpriteDrawing s = Crate("Box" + std::to_string(type), P::kGunOlive, P::Mix(P::kGunOlive, P::kParachute, 0.55f));
        const WeaponArt::Drawing w = WeaponArt::Draw(weapons[type - 4], 1);
        // Fit the gun into the badge whatever its length: stocks reach about 25 units behind the grip.
        const float scale = 30 / (w.muzzle.x + 25);
        // The gun is always 30 units long in the picture, from x 11 to 41. With a muzzle at 50 the
        // scale is 30 / 75 = 0.4 and the grip lands at 11 + 10 = 21, which leaves room for the
        // stock behind it.
        WeaponArt::Paint(s, w, scale, {11 + 25 * scale, 19});
        s.Circle(40, 32, 5, P::kGold);
        s.Fill(Shapes::Star(40, 32, 4, 1.8f, 5), P::Shade(P::kGold, 0.6f));
        out.push_back(s);
    }
    {
        SpriteDrawing s = Crate("Box9", P::kMedicWhite, P::kMedicWhite);
        // Both bars of the cross are centred on 26, 22, the middle of the badge. The badge has the
        // colour of the crate, so it only covers the boards behind the cross.
        s.Rect(22, 10, 8, 24, P::kMedicRed);
        s.Rect(14, 18, 24, 8, P::kMedicRed);
        out.push_back(s);
    }
    {
        SpriteDrawing s = Crate("Box10", P::kGunOlive, P::Shade(P::kGunOlive, 0.55f));
        // Four cartridges, each 4 wide with a gap of 2, fill x 15 to 37 of the badge.
        for (int i = 0; i < 4; ++i) {
            const float x = 15.0f + 6.0f * static_cast<float>(i);
            s.Rect(x, 11, 4, 14, P::kGold);
            s.Fill({{x, 25}, {x + 4, 25}, {x + 2, 31}}, P::Shade(P::kGold, 0.8f));
        }
        out.push_back(s);
    }
    {
        // Hangs above a box: the pivot is at the bottom where the strings meet the crate's top.
        SpriteDrawing s("Parachute", 90, 80, {0.5f, 0});
        s.Fill({{6, 44}, {20, 66}, {45, 78}, {70, 66}, {84, 44}, {70, 50}, {58, 46}, {45, 50}, {32, 46}, {20, 50}},
               P::kParachute);
        s.Fill({{32, 46}, {45, 50}, {45, 78}, {20, 66}}, P::kMedicRed);
        s.Fill({{58, 46}, {70, 50}, {84, 44}, {70, 66}}, P::kMedicRed);
        for (float x : {8.0f, 32.0f, 58.0f, 82.0f}) {
            // Each string tapers from 1.6 wide under the canopy to 1.2 at the bottom, where all
            // four meet at x 45, right on the pivot.
            s.Fill({{x - 0.8f, 46}, {x + 0.8f, 46}, {45.6f, 0}, {44.4f, 0}}, P::Shade(P::kParachute, 0.7f));
        }
        out.push_back(s);
    }
    // Damage runs from 0, intact, to 3, and the number becomes the end of the sprite name, as in
    // BarricadeWood0.
    for (int damage = 0; damage < 4; ++damage) {
        out.push_back(Wood(damage));
    }
    for (int damage = 0; damage < 4; ++damage) {
        out.push_back(Sandbags(damage));
    }
    for (int damage = 0; damage < 4; ++damage) {
        out.push_back(Steel(damage));
    }
    return out;
}

}  // namespace artgen
