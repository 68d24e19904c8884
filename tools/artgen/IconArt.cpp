#include "tools/artgen/IconArt.h"

#include "tools/artgen/Palette.h"
#include "tools/artgen/Shapes.h"

namespace artgen {

namespace {

using P = Palette;

constexpr float kEdge = 8;     // the tile's margin inside the canvas
constexpr float kRadius = 44;  // its corners

/// One board of the barricade: a plank turned by degrees about its centre, with a nail at each end.
void Plank(SpriteDrawing& s, float cx, float cy, float length, float degrees) {
    const float h = 30;
    const Polygon board = Shapes::Rect(cx - length / 2, cy - h / 2, length, h);
    s.Fill(Shapes::Rotate(Shapes::Translate(board, 0, -5), degrees, cx, cy), P::kShadow);
    s.Fill(Shapes::Rotate(board, degrees, cx, cy), P::kWood);
    s.Fill(Shapes::Rotate(Shapes::Rect(cx - length / 2, cy - h / 2, length, 7), degrees, cx, cy), P::kWoodDark);
    for (const float end : {-1.0f, 1.0f}) {
        const Polygon nail = Shapes::Ellipse(cx + end * (length / 2 - 16), cy + 3, 4, 4, 10);
        s.Fill(Shapes::Rotate(nail, degrees, cx, cy), P::kSteelDark);
    }
}

/// A reaching arm from the shoulder at (x, y), turned by degrees, ending in a three-fingered hand.
void Arm(SpriteDrawing& s, float x, float y, float degrees) {
    const float length = 52;
    s.Fill(Shapes::Rotate(Shapes::Translate(Shapes::Limb(length, 24, 18), x, y), degrees, x, y), P::kRagBlue);
    const float hx = x + length;
    Polygon hand = Shapes::Ellipse(hx + 6, y, 15, 13, 14);
    s.Fill(Shapes::Rotate(hand, degrees, x, y), P::kZombieSkin);
    for (const float dy : {-9.0f, 0.0f, 9.0f}) {
        const Polygon finger = Shapes::Translate(Shapes::Limb(16, 7, 5, 3), hx + 16, y + dy);
        s.Fill(Shapes::Rotate(finger, degrees, x, y), P::kZombieSkinDark);
    }
}

}  // namespace

SpriteDrawing IconArt::Draw() {
    const float size = kSize;
    const float inner = size - 2 * kEdge;
    SpriteDrawing s("icon", kSize, kSize);

    // The dusk sky, lighter towards the horizon, and the moon.
    const P::Color skyTop = P::Mix(P::kHeavyNavy, P::kInk, 0.35f);
    const P::Color skyLow = P::Mix(P::kRagPurple, P::kFireOrange, 0.25f);
    s.Fill(Shapes::RoundRect(kEdge, kEdge, inner, inner, kRadius, 6), skyTop);
    s.Fill(Shapes::RoundRect(kEdge, kEdge, inner, 150, kRadius, 6), P::Mix(skyTop, skyLow, 0.5f));
    s.Fill(Shapes::Rect(kEdge, 110, inner, 48), P::Mix(skyTop, skyLow, 0.5f));
    s.Fill(Shapes::RoundRect(kEdge, kEdge, inner, 120, kRadius, 6), skyLow);
    s.Circle(186, 196, 28, P::Mix(P::kFireYellow, P::kWhite, 0.55f));
    s.Circle(174, 204, 26, skyTop);  // a crescent

    // The zombie behind the barricade: shoulders, head, eyes, a torn mouth, and both arms reaching out.
    s.Fill(Shapes::RoundRect(66, 60, 124, 80, 30), P::kRagBlue);
    s.Fill(Shapes::Ellipse(128, 146, 50, 46, 24), P::kZombieSkin);
    s.Fill(Shapes::Ellipse(112, 166, 24, 16, 14), P::kZombieSkinPale);
    s.Fill(Shapes::Ellipse(146, 118, 10, 14, 12), P::kZombieWound);
    for (const float ex : {108.0f, 148.0f}) {
        s.Fill(Shapes::Ellipse(ex, 150, 13, 11, 14), P::kInk);
        s.Fill(Shapes::Ellipse(ex + 2, 151, 7, 6, 12), P::kZombieEye);
    }
    s.Fill(Shapes::Torn(110, 116, 36, 12, 4, 4), P::kInk);

    // The barricade across the lower third, and the ground in front of it.
    s.Fill(Shapes::RoundRect(kEdge, kEdge, inner, 56, kRadius, 6), P::Mix(P::kInk, P::kSandDark, 0.25f));
    s.Fill(Shapes::Rect(kEdge, 40, inner, 24), P::Mix(P::kInk, P::kSandDark, 0.25f));
    s.Rect(40, 30, 18, 110, P::kWoodDark);
    s.Rect(198, 30, 18, 110, P::kWoodDark);
    Plank(s, 128, 98, 210, 6);
    Plank(s, 128, 60, 220, -4);
    // Both arms reach over the top board.
    Arm(s, 98, 122, 218);
    Arm(s, 158, 122, -38);
    return s;
}

}  // namespace artgen
