/*
 * Draws the sprites of the game's interface from flat shapes: frames, buttons, icons, joystick
 * parts, health bars and player markers. Build calls a helper for each repeated design, draws the
 * one-off icons in place, and returns everything in one list. Shapes are painted back to front, so
 * the order of the fills decides what stays visible, and y grows upwards. Sprite names are
 * assembled from fixed stems and numbers, some counted from 0 and others from 1, so a change to a
 * loop's range also changes the names.
 */
#include "tools/artgen/InterfaceArt.h"

#include "tools/artgen/BodyParts.h"
#include "tools/artgen/HeroArt.h"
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

// The border is what the inner rectangle leaves uncovered, 4 units on each side, whatever the
// size. The faint highlight hangs from the top edge by fh, so it too follows the height.
SpriteDrawing Frame(const std::string& name, int w, int h) {
    SpriteDrawing s(name, w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    s.Fill(Shapes::RoundRect(0, 0, fw, fh, 14, 4), P::kPanelEdge);
    s.Fill(Shapes::RoundRect(4, 4, fw - 8, fh - 8, 11, 4), P::kPanel);
    s.Fill(Shapes::RoundRect(10, fh - 16, fw - 20, 6, 3), P::WithAlpha(P::kWhite, 0.08f));
    return s;
}

SpriteDrawing Button(const std::string& name, Color face, bool pressed) {
    SpriteDrawing s(name, 160, 56);
    s.Fill(Shapes::RoundRect(0, 0, 160, 56, 16, 4), P::Shade(face, 0.55f));
    // The face's top edge stays at 53 in both states, since its height is 53 - lift. Only the dark
    // strip below it changes, from 6 units to 2, which makes the button look pushed in without
    // resizing the sprite.
    const float lift = pressed ? 2 : 6;
    s.Fill(Shapes::RoundRect(3, lift, 154, 53 - lift, 14, 4), face);
    if (!pressed) {
        s.Fill(Shapes::RoundRect(12, 36, 136, 10, 5), P::WithAlpha(P::kWhite, 0.22f));
    }
    return s;
}

// The icons built on this share a 64 by 64 canvas, so their coordinates are centred on (32, 32).
SpriteDrawing Icon(const std::string& name) { return SpriteDrawing(name, 64, 64); }

SpriteDrawing Diamond() {
    SpriteDrawing s = Icon("IconDiamond");
    // The whole outline goes down first in the dark shade; the two lighter facets leave its left
    // and right corners uncovered, and these become the shaded sides.
    s.Fill({{32, 4}, {60, 38}, {50, 52}, {14, 52}, {4, 38}}, P::Shade(P::kDiamond, 0.7f));
    s.Fill({{32, 4}, {44, 38}, {20, 38}}, P::kDiamond);
    s.Fill({{14, 52}, {50, 52}, {44, 38}, {20, 38}}, P::Mix(P::kDiamond, P::kWhite, 0.45f));
    return s;
}

SpriteDrawing Money() {
    SpriteDrawing s = Icon("IconMoney");
    for (int i = 0; i < 3; ++i) {
        // Coins stack from the bottom up at y 10, 19 and 28. Each bright face sits 3 above its
        // dark copy, which shows below it as the rim.
        const float y = 10.0f + 9.0f * static_cast<float>(i);
        s.Fill(Shapes::Ellipse(32, y, 24, 8, 18), P::Shade(P::kGold, 0.7f));
        s.Fill(Shapes::Ellipse(32, y + 3, 24, 8, 18), P::kGold);
    }
    s.Fill(Shapes::Ellipse(32, 40, 17, 5, 16), P::Shade(P::kGold, 0.8f));
    return s;
}

// The two discs are a common background for every kind. Kinds 1 to 7 have their own case and any
// other value draws the shield, so a ninth kind needs a case of its own before default.
SpriteDrawing Spell(int kind) {
    SpriteDrawing s = Icon("IconSpell" + std::to_string(kind));
    s.Circle(32, 32, 31, P::kPanelEdge);
    s.Circle(32, 32, 28, P::Shade(P::kButton, 0.8f));
    switch (kind) {
    case 1:  // electric tower
        s.Rect(29, 10, 6, 30, P::kSteel);
        s.Fill({{18, 10}, {46, 10}, {36, 18}, {28, 18}}, P::kSteelDark);
        s.Circle(32, 44, 8, P::kElectric);
        s.Fill({{44, 54}, {38, 44}, {44, 44}, {40, 34}, {50, 46}, {44, 46}}, P::kWhite);
        break;
    case 2:  // dynamite
        for (int i = 0; i < 3; ++i) {
            s.Fill(Shapes::RoundRect(19.0f + 9.0f * static_cast<float>(i), 12, 8, 30, 2), P::kMedicRed);
        }
        // The sticks start at x 19, 28 and 37 and are 8 wide, so they end at 45; the band from 18
        // to 46 sticks out by 1 on both sides and must follow them to lie on top.
        s.Rect(18, 24, 28, 4, P::kInk);
        s.Fill({{31, 42}, {33, 42}, {38, 50}, {36, 51}}, P::kInk);
        s.Fill(Shapes::Star(38, 52, 6, 2.5f, 6), P::kFireYellow);
        break;
    case 3:  // mine
        s.Fill({{10, 20}, {54, 20}, {48, 30}, {16, 30}}, P::kSteelDark);
        s.Fill(Shapes::RoundRect(20, 28, 24, 8, 4), P::kSteel);
        s.Circle(32, 38, 4, P::kMedicRed);
        break;
    case 4:  // heal
        // The larger white cross shows only as a rim around the red one, so it has to be drawn
        // first.
        s.Fill(BodyParts::Cross(32, 32, 34), P::kMedicWhite);
        s.Fill(BodyParts::Cross(32, 32, 26), P::kMedicRed);
        break;
    case 5:  // ammunition
        for (int i = 0; i < 4; ++i) {
            const float x = 17.0f + 8.0f * static_cast<float>(i);
            s.Rect(x, 14, 6, 24, P::kGold);
            s.Fill({{x, 38}, {x + 6, 38}, {x + 3, 48}}, P::Shade(P::kGold, 0.8f));
        }
        break;
    case 6:  // companion bot
        s.Fill(Shapes::RoundRect(18, 12, 28, 22, 4), P::kSteel);
        s.Fill(Shapes::RoundRect(20, 34, 24, 16, 5), P::kSteel);
        s.Circle(27, 42, 3, P::kElectric);
        s.Circle(37, 42, 3, P::kElectric);
        s.Rect(31, 50, 2, 6, P::kSteelDark);
        break;
    case 7:  // blast
        s.Fill(Shapes::Star(32, 32, 24, 12, 10, 0), P::kFireOrange);
        s.Fill(Shapes::Star(32, 32, 14, 7, 8, 20), P::kFireYellow);
        break;
    default:  // shield
        s.Fill({{32, 8}, {50, 18}, {48, 38}, {32, 54}, {16, 38}, {14, 18}}, P::kElectric);
        // Covers just the half right of the centre line x = 32, inset from the outline, to suggest
        // a ridge down the middle.
        s.Fill({{32, 14}, {44, 21}, {43, 36}, {32, 48}}, P::Mix(P::kElectric, P::kWhite, 0.5f));
        break;
    }
    return s;
}

SpriteDrawing Joystick(bool knob) {
    if (knob) {
        SpriteDrawing s("JoystickKnob", 96, 96);
        // Sits 4 lower than the light disc painted over it, so the dark colour shows mainly along
        // the bottom edge as a shadow.
        s.Circle(48, 46, 44, P::WithAlpha(P::kInk, 0.5f));
        s.Circle(48, 50, 42, P::WithAlpha(P::kButtonLight, 0.85f));
        s.Circle(42, 58, 18, P::WithAlpha(P::kWhite, 0.25f));
        return s;
    }
    SpriteDrawing s("JoystickBase", 220, 220);
    s.Circle(110, 110, 108, P::WithAlpha(P::kPanelEdge, 0.45f));
    s.Circle(110, 110, 100, P::WithAlpha(P::kPanel, 0.45f));
    for (int i = 0; i < 4; ++i) {
        const float a = kPi / 2 * static_cast<float>(i);
        // The centre of each arrow's base, 80 from the middle. The tip lies 12 further out and the
        // base corners 10 to either side: for a = 0 the tip is (202, 110) and the corners are
        // (190, 120) and (190, 100), inside the inner disc of radius 100.
        const float cx = 110 + 80 * std::cos(a), cy = 110 + 80 * std::sin(a);
        s.Fill({{cx + 12 * std::cos(a), cy + 12 * std::sin(a)},
                {cx + 10 * std::cos(a + kPi / 2), cy + 10 * std::sin(a + kPi / 2)},
                {cx - 10 * std::cos(a + kPi / 2), cy - 10 * std::sin(a + kPi / 2)}},
               P::WithAlpha(P::kWhite, 0.4f));
    }
    return s;
}

}  // namespace

std::vector<SpriteDrawing> InterfaceArt::Build() {
    std::vector<SpriteDrawing> out;
    out.push_back(Frame("Panel", 256, 96));
    out.push_back(Frame("PanelWide", 512, 128));
    out.push_back(Frame("Window", 480, 320));
    out.push_back(Button("Button", P::kButton, false));
    out.push_back(Button("ButtonPressed", P::kButton, true));
    out.push_back(Button("ButtonGreen", P::kButtonGreen, false));
    out.push_back(Button("ButtonRed", P::kButtonRed, false));
    out.push_back(Button("ButtonGrey", P::kButtonGrey, false));
    {
        SpriteDrawing s("ButtonRound", 80, 80);
        s.Circle(40, 38, 38, P::Shade(P::kButtonRed, 0.55f));
        s.Circle(40, 42, 35, P::kButtonRed);
        s.Circle(34, 52, 14, P::WithAlpha(P::kWhite, 0.2f));
        out.push_back(s);
    }
    out.push_back(Diamond());
    out.push_back(Money());
    {
        SpriteDrawing s = Icon("IconHeart");
        s.Circle(22, 40, 13, P::kMedicRed);
        s.Circle(42, 40, 13, P::kMedicRed);
        // Two circles make the lobes and this triangle the point; all three share one opaque
        // colour so that their overlaps do not show.
        s.Fill({{10, 36}, {54, 36}, {32, 8}}, P::kMedicRed);
        s.Circle(20, 44, 4, P::WithAlpha(P::kWhite, 0.4f));
        out.push_back(s);
    }
    {
        SpriteDrawing s = Icon("IconAmmo");
        for (int i = 0; i < 3; ++i) {
            const float x = 18.0f + 10.0f * static_cast<float>(i);
            s.Rect(x, 10, 8, 30, P::kGold);
            s.Fill({{x, 40}, {x + 8, 40}, {x + 4, 54}}, P::Shade(P::kGold, 0.75f));
            // Painted after the case, since it darkens the case's lowest 4 units to form the base
            // of the round.
            s.Rect(x, 10, 8, 4, P::Shade(P::kGold, 0.6f));
        }
        out.push_back(s);
    }
    {
        SpriteDrawing s = Icon("IconPause");
        s.Circle(32, 32, 30, P::kPanel);
        s.Fill(Shapes::RoundRect(20, 16, 9, 32, 2), P::kWhite);
        s.Fill(Shapes::RoundRect(35, 16, 9, 32, 2), P::kWhite);
        out.push_back(s);
    }
    {
        SpriteDrawing s = Icon("IconLock");
        s.Fill(Shapes::RoundRect(14, 6, 36, 30, 4), P::kGold);
        // A single outline traces the shackle's outer edge from left to right and then returns
        // along the inner edge, which leaves the opening unpainted.
        s.Fill({{20, 36}, {20, 46}, {26, 54}, {38, 54}, {44, 46}, {44, 36}, {38, 36}, {38, 45}, {35, 48}, {29, 48},
                {26, 45}, {26, 36}},
               P::kSteel);
        s.Circle(32, 22, 4, P::kInk);
        out.push_back(s);
    }
    {
        SpriteDrawing s = Icon("IconStar");
        s.Fill(Shapes::Star(32, 32, 28, 12, 5), P::kGold);
        out.push_back(s);
    }
    {
        // The unchosen star of the rate-us window: an outline the full star covers.
        SpriteDrawing s = Icon("IconStarEmpty");
        s.Fill(Shapes::Star(32, 32, 28, 12, 5), P::Shade(P::kGold, 0.6f));
        // Opaque, so it hides the middle of the gold star and leaves only a rim. The star beneath
        // uses the same centre and radii as IconStar, which lets the two line up.
        s.Fill(Shapes::Star(32, 32.5f, 22, 9.5f, 5), P::WithAlpha(P::kPanel, 1.0f));
        out.push_back(s);
    }
    // Starts at 1 because the number goes into the name and selects the case in Spell; the
    // barricades below count from 0, as the index into their colour array.
    for (int kind = 1; kind <= 8; ++kind) {
        out.push_back(Spell(kind));
    }
    const Color barricades[] = {P::kWood, P::kSand, P::kSteel};
    for (int kind = 0; kind < 3; ++kind) {
        SpriteDrawing s = Icon("IconBarricade" + std::to_string(kind));
        s.Fill(Shapes::RoundRect(4, 4, 56, 56, 8), P::Shade(barricades[kind], 0.5f));
        s.Fill(Shapes::RoundRect(10, 12, 44, 16, 4), barricades[kind]);
        s.Fill(Shapes::RoundRect(10, 32, 44, 16, 4), P::Shade(barricades[kind], 1.15f));
        out.push_back(s);
    }
    for (int h = 0; h < 4; ++h) {
        for (int w = 0; w < 6; ++w) {
            SpriteDrawing s("IconWeapon" + std::to_string(h + 1) + "_" + std::to_string(w + 1), 128, 64);
            // Heroes and weapons are numbered from 1 in the sprite name and in the call to
            // Weapons, but the array it returns is indexed from 0.
            const WeaponArt::Drawing d = WeaponArt::Draw(HeroArt::Weapons(h + 1)[static_cast<std::size_t>(w)], 1);
            const float back = d.twoHanded ? 32.0f : 8.0f;
            // Fits the span from back behind the origin to the muzzle into 110 units, starting at
            // x = 9. A two-handed gun with its muzzle at 48 gets 110 / 80 = 1.375, so the origin
            // lands at 53 and the muzzle at 119 of 128. The cap of 2.2 stops short guns from being
            // blown up to the full width.
            const float scale = std::min(2.2f, 110 / (d.muzzle.x + back));
            WeaponArt::Paint(s, d, scale, {9 + back * scale, 26});
            out.push_back(s);
        }
    }
    out.push_back(Joystick(false));
    out.push_back(Joystick(true));
    {
        SpriteDrawing s("HpBarBack", 64, 10, {0, 0.5f});
        s.Fill(Shapes::RoundRect(0, 0, 64, 10, 4), P::WithAlpha(P::kInk, 0.8f));
        out.push_back(s);
    }
    {
        // At 60 by 6 it is 4 units smaller than HpBarBack both ways, enough for a dark margin of 2
        // all round when centred on it.
        SpriteDrawing s("HpBarFill", 60, 6, {0, 0.5f});
        s.Rect(0, 0, 60, 6, P::kMoneyGreen);
        s.Rect(0, 4, 60, 2, P::Mix(P::kMoneyGreen, P::kWhite, 0.4f));
        out.push_back(s);
    }
    const Color players[] = {P::kButton, P::kMedicRed, P::kMoneyGreen, P::kGold};
    for (int i = 0; i < 4; ++i) {
        SpriteDrawing s("PlayerMarker" + std::to_string(i + 1), 24, 20, {0.5f, 0});
        // The triangle points down with its tip at (12, 0), the middle of the bottom edge, which
        // is the same spot as the {0.5, 0} passed above. The inset copy leaves the darker shade as
        // an outline.
        s.Fill({{0, 20}, {24, 20}, {12, 0}}, P::Shade(players[i], 0.6f));
        s.Fill({{3, 18}, {21, 18}, {12, 4}}, players[i]);
        out.push_back(s);
    }
    return out;
}

}  // namespace artgen
