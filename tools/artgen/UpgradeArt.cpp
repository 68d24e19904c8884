/*
 * Builds a fixed list of icon sprites from flat shapes. Most start from a round base, Plate at 64
 * pixels or Badge at 32, and lay their symbol over it, with later shapes covering earlier ones;
 * the order of the calls is therefore part of the picture. Coordinates are pixels from the
 * lower-left corner, so (32, 32) and (16, 16) are the centres of the two bases. Build collects
 * everything in a set order, and the sprite names are fixed here.
 */
#include "tools/artgen/UpgradeArt.h"

#include "tools/artgen/BodyParts.h"
#include "tools/artgen/Palette.h"

#include <cmath>
#include <numbers>
#include <string>

namespace artgen {

namespace {

using P = Palette;
using Color = skeleton::Color;

constexpr float kPi = std::numbers::pi_v<float>;

/// A round icon plate like the spell icons', so that the shop's icons sit together.
SpriteDrawing Plate(const std::string& name) {
    SpriteDrawing s(name, 64, 64);
    s.Circle(32, 32, 31, P::kPanelEdge);
    // Radius 28 over 31 leaves a rim 3 pixels wide, and symbols that should not touch the rim have
    // to stay within 28 of the centre.
    s.Circle(32, 32, 28, P::Shade(P::kButton, 0.8f));
    return s;
}

/// A shield outline around (32, 32), scaled.
Polygon Shield(float scale) {
    Polygon p{{0, 24}, {18, 16}, {16, -4}, {0, -22}, {-16, -4}, {-18, 16}};
    // The corners are given around the origin and scaled before the shift, so a smaller shield
    // laid over a larger one stays centred and leaves an even-looking border.
    for (auto& pt : p) pt = {32 + pt.x * scale, 32 + pt.y * scale};
    return p;
}

SpriteDrawing Armour(int level) {
    SpriteDrawing s = Plate("UpgradeArmour" + std::to_string(level));
    s.Fill(Shield(1.0f), P::kSteel);
    s.Fill(Shield(0.78f), P::Shade(P::kSteel, 1.25f));
    for (int i = 0; i < level; ++i) {
        // One bar covers x 29 to 35, two cover 24 to 30 and 34 to 40, both centred on 32. The
        // formula centres only these two levels, the ones Build asks for.
        const float x = level == 1 ? 29 : 24 + 10.0f * static_cast<float>(i);
        s.Fill(Shapes::RoundRect(x, 20, 6, 22, 2), P::kGold);
    }
    return s;
}

SpriteDrawing Speed() {
    SpriteDrawing s = Plate("UpgradeSpeed");
    for (int i = 0; i < 3; ++i) s.Fill(Shapes::RoundRect(8, 22.0f + 8.0f * static_cast<float>(i), 16, 4, 2), P::kWhite);
    s.Fill({{26, 14}, {52, 14}, {54, 20}, {44, 24}, {40, 48}, {28, 48}, {28, 24}}, P::kBoot);
    // Drawn after the boot, the sole covers its lower edge: it spans y 12 to 18 and the boot
    // starts at 14.
    s.Fill(Shapes::RoundRect(26, 12, 30, 6, 2), P::kGold);
    return s;
}

SpriteDrawing QuickFire() {
    SpriteDrawing s = Plate("UpgradeQuickFire");
    for (int i = 0; i < 2; ++i) {
        // The rows start at y = 18 and 36. With the chevrons reaching 1 pixel beyond on both sides
        // they span 17 to 47, centred on the plate.
        const float y = 18.0f + 18.0f * static_cast<float>(i);
        s.Fill(Shapes::RoundRect(10, y, 22, 10, 3), P::kGold);
        s.Fill({{32, y}, {42, y + 5}, {32, y + 10}}, P::Shade(P::kGold, 0.8f));
        s.Fill({{44, y - 1}, {50, y - 1}, {56, y + 5}, {50, y + 11}, {44, y + 11}, {50, y + 5}}, P::kFireOrange);
    }
    return s;
}

SpriteDrawing Steady() {
    SpriteDrawing s = Plate("UpgradeSteady");
    // A zombie's hand reaching in, crossed out: the crowd does not hold the hero back.
    s.Fill(Shapes::RoundRect(18, 24, 22, 16, 5), P::kZombieSkin);
    for (int i = 0; i < 3; ++i) {
        // The fingers start at x = 38, inside the palm that ends at 40, so no gap shows. They are
        // 4 high at steps of 5, leaving 1 pixel between them.
        s.Fill(Shapes::RoundRect(38, 26.0f + 5.0f * static_cast<float>(i), 12, 4, 2), P::kZombieSkinDark);
    }
    // The bar is centred on (32, 32) and turned about that point, so it stays in place. Its half
    // length of 26 keeps it off the rim.
    const Polygon bar = Shapes::Rotate(Shapes::RoundRect(6, 29, 52, 6, 3), 45, 32, 32);
    s.Fill(bar, P::kMedicRed);
    return s;
}

SpriteDrawing Proof(const std::string& name, Color danger, Color deep) {
    SpriteDrawing s = Plate(name);
    s.Fill(Shield(1.0f), P::kSteel);
    s.Fill(Shield(0.78f), P::Shade(P::kSteel, 1.25f));
    s.Circle(32, 28, 9, danger);
    // The triangle rises from the upper part of the circle to a point, and the two together make a
    // drop. Both need the same colour or the join would show.
    s.Fill({{24, 31}, {40, 31}, {32, 46}}, danger);
    s.Circle(29, 28, 3, P::Mix(danger, P::kWhite, 0.5f));
    // The negative angle turns the bar clockwise, so it falls from left to right across the drop.
    s.Fill(Shapes::Rotate(Shapes::RoundRect(14, 30, 36, 4, 2), -40, 32, 32), deep);
    return s;
}

SpriteDrawing BlastProof() {
    SpriteDrawing s = Plate("UpgradeBlastProof");
    // The burst must come before the shields: its tips reach 24 from its centre, and the shield at
    // 0.7 hides the middle and leaves them showing.
    s.Fill(Shapes::Star(32, 34, 24, 12, 10, 0), P::kFireOrange);
    s.Fill(Shield(0.7f), P::kSteel);
    s.Fill(Shield(0.52f), P::Shade(P::kSteel, 1.25f));
    return s;
}

SpriteDrawing Regen() {
    SpriteDrawing s = Plate("UpgradeRegen");
    s.Circle(24, 36, 10, P::kMedicRed);
    s.Circle(40, 36, 10, P::kMedicRed);
    // The circles overlap between x = 30 and 34, and the triangle closes them below into a heart.
    s.Fill({{15, 33}, {49, 33}, {32, 12}}, P::kMedicRed);
    s.Fill(BodyParts::Cross(32, 32, 16), P::kWhite);
    // Little rising arrows over it: health comes back by itself.
    for (const skeleton::Point at : {skeleton::Point{14, 48}, skeleton::Point{32, 52}, skeleton::Point{50, 48}}) {
        // The outer arrows sit 4 lower than the middle one because the plate curves away. Their
        // tips, such as (50, 52), are 26.9 from the centre; 4 higher they would be 30 away and on
        // the rim.
        s.Fill({{at.x - 4, at.y - 3}, {at.x + 4, at.y - 3}, {at.x, at.y + 4}}, P::kMoneyGreen);
    }
    return s;
}

SpriteDrawing Badge(const std::string& name, Color face) {
    SpriteDrawing s(name, 32, 32);
    s.Circle(16, 16, 15, P::kInk);
    s.Circle(16, 16, 13, face);
    return s;
}

std::vector<SpriteDrawing> Badges() {
    std::vector<SpriteDrawing> out;
    {
        SpriteDrawing s = Badge("BadgeRange", P::kButton);
        for (int i = 0; i < 4; ++i) {
            const float a = kPi / 2 * static_cast<float>(i) + kPi / 4;
            const float cx = 16 + 7 * std::cos(a), cy = 16 + 7 * std::sin(a);
            // (tx, ty) points outwards and (nx, ny) across it. With the middle 7 from the centre
            // and the tip 5 further, each arrowhead ends at 12, inside the face's radius of 13.
            const float tx = std::cos(a) * 5, ty = std::sin(a) * 5, nx = -std::sin(a) * 4, ny = std::cos(a) * 4;
            s.Fill({{cx + tx, cy + ty}, {cx + nx, cy + ny}, {cx - nx, cy - ny}}, P::kWhite);
        }
        s.Circle(16, 16, 3, P::kWhite);
        out.push_back(s);
    }
    {
        SpriteDrawing s = Badge("BadgePower", P::kMedicRed);
        s.Fill({{18, 28}, {9, 15}, {15, 15}, {13, 4}, {23, 18}, {17, 18}}, P::kFireYellow);
        out.push_back(s);
    }
    {
        SpriteDrawing s = Badge("BadgeTime", P::kButtonGreen);
        s.Circle(16, 16, 9, P::kWhite);
        // Painting the face colour over the white disc leaves a ring 2 wide, so this colour must
        // match the one given to Badge.
        s.Circle(16, 16, 7, P::kButtonGreen);
        s.Rect(15, 15, 2, 7, P::kWhite);
        s.Rect(15, 15, 6, 2, P::kWhite);
        out.push_back(s);
    }
    {
        SpriteDrawing s = Badge("BadgeMore", P::Shade(P::kGold, 0.8f));
        s.Fill(BodyParts::Cross(16, 16, 18), P::kWhite);
        out.push_back(s);
    }
    {
        SpriteDrawing s = Badge("BadgeAll", P::kMedicTeal);
        for (int i = 0; i < 3; ++i) {
            // The figures stand at x = 9, 16 and 23, each 6 wide with a gap of 1. The bodies end
            // at y = 16, where the heads begin.
            const float x = 9.0f + 7.0f * static_cast<float>(i);
            s.Circle(x, 19, 3, P::kWhite);
            s.Fill(Shapes::RoundRect(x - 3, 8, 6, 8, 2), P::kWhite);
        }
        out.push_back(s);
    }
    {
        SpriteDrawing s = Badge("BadgeLife", P::kSteelDark);
        s.Circle(12, 18, 5, P::kMedicRed);
        s.Circle(20, 18, 5, P::kMedicRed);
        // The heart is built as in Regen, with the triangle as wide as both circles together, x 7
        // to 25.
        s.Fill({{7, 16}, {25, 16}, {16, 6}}, P::kMedicRed);
        out.push_back(s);
    }
    {
        SpriteDrawing s = Badge("BadgeCure", P::kMedicWhite);
        s.Circle(16, 13, 6, P::kAcidGreen);
        // At y = 15 the circle spans about 10.3 to 21.7, just wider than the triangle's base, so
        // the drop's sides join without a step.
        s.Fill({{10.5f, 15}, {21.5f, 15}, {16, 26}}, P::kAcidGreen);
        out.push_back(s);
    }
    return out;
}

SpriteDrawing Check() {
    SpriteDrawing s("IconCheck", 48, 48);
    s.Circle(24, 24, 23, P::Shade(P::kMoneyGreen, 0.55f));
    // The lighter disc sits 1 pixel higher than the dark one, so the rim is 1 wide at the top and
    // 3 at the bottom, like a shadow.
    s.Circle(24, 25, 21, P::kMoneyGreen);
    s.Fill({{10, 26}, {15, 31}, {21, 25}, {34, 38}, {39, 33}, {21, 15}}, P::kWhite);
    return s;
}

}  // namespace

std::vector<SpriteDrawing> UpgradeArt::Build() {
    std::vector<SpriteDrawing> out;
    out.push_back(Armour(1));
    out.push_back(Armour(2));
    out.push_back(Speed());
    out.push_back(QuickFire());
    out.push_back(Steady());
    out.push_back(Proof("UpgradeAcidProof", P::kAcidGreen, P::Shade(P::kAcidGreen, 0.5f)));
    out.push_back(Proof("UpgradeIceProof", P::kIceBlue, P::kIceDeep));
    out.push_back(BlastProof());
    out.push_back(Regen());
    // The badges come from a temporary list that lives until the loop ends and is then dropped, so
    // they can be moved out rather than copied.
    for (SpriteDrawing& badge : Badges()) out.push_back(std::move(badge));
    out.push_back(Check());
    return out;
}

}  // namespace artgen
