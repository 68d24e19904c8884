/*
 * Draws ten guns as flat polygons and hands them out by design and size. Each design has a
 * function that fills a Drawing at size 1: three coloured outlines, the grip and muzzle points,
 * the recoil and the flash. Draw picks the function and passes its result through Scaled, so no
 * design function deals with size. Paint is a separate way out that puts the three outlines of a
 * finished Drawing on a sprite. Nothing is kept between calls; a new design needs an enumerator, a
 * function here and a case in Draw.
 */
#include "tools/artgen/WeaponArt.h"

#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

using P = Palette;

// The star is made with radius 1 round the origin and then stretched, so length and width can
// differ. Its centre lies 0.4 lengths past the muzzle, so the back of it overlaps the barrel and
// no gap shows: for the revolver, length 16 and muzzle x 21 put the centre at 27.4 and the span
// within 19.4 to 35.4.
WeaponArt::Part Flash(skeleton::Point muzzle, float length, float width) {
    Polygon star = Shapes::Star(0, 0, 1, 0.45f, 7, 0);
    star = Shapes::Scale(std::move(star), length / 2, width / 2);
    return {Shapes::Translate(std::move(star), muzzle.x + length * 0.4f, muzzle.y), P::kFlashWhite};
}

WeaponArt::Drawing Revolver() {
    WeaponArt::Drawing d;
    d.parts[0] = {{{-4, 2}, {4, 2}, {5, 4}, {21, 4}, {21, 8}, {2, 8}, {-2, 9.5f}, {-5, 7}}, P::kGunMetal};
    d.parts[1] = {{{-4, 2.5f}, {2, 2.5f}, {0.5f, -8}, {-6, -7}}, P::kGunWood};
    d.parts[2] = {Shapes::RoundRect(3, 3.5f, 8, 5, 1.5f), P::kGunSteel};
    // The only one-handed design: foreGrip stays unset, and hold puts the gun 33 units out from
    // the shoulder where the two-handed ones have 9 to 11.
    d.twoHanded = false;
    d.muzzle = {21, 6};
    d.hold = {33, -6};
    d.kick = 3;
    d.climb = 14;
    d.flash = Flash(d.muzzle, 16, 11);
    return d;
}

WeaponArt::Drawing Smg() {
    WeaponArt::Drawing d;
    d.parts[0] = {{{-17, -1}, {-14, -1}, {-6, 3}, {-2, 3}, {-3, -6}, {1.5f, -6}, {2, 3}, {24, 3}, {24, 5},
                   {31, 5}, {31, 7.5f}, {24, 7.5f}, {22, 9}, {-6, 9}, {-17, 6}},
                  P::kGunMetal};
    d.parts[1] = {{{7, 3.5f}, {12, 3.5f}, {14, -9}, {9, -10}}, P::Shade(P::kGunMetal, 0.6f)};
    d.parts[2] = {Shapes::Rect(-3, 9, 12, 2), P::kGunSteel};
    d.foreGrip = {16, 3};
    d.muzzle = {31, 6.2f};
    d.hold = {11, -13};
    d.kick = 2.5f;
    d.climb = 3;
    d.flash = Flash(d.muzzle, 14, 10);
    return d;
}

WeaponArt::Drawing Shotgun() {
    WeaponArt::Drawing d;
    d.parts[0] = {{{-5, 2}, {-2, 2}, {-3, -5}, {1.5f, -5}, {3, 3.5f}, {44, 3.5f}, {44, 8.5f}, {-5, 8.5f}},
                  P::kGunMetal};
    d.parts[1] = {{{-24, -3}, {-19, -4}, {-5, 2}, {-5, 8.5f}, {-22, 5}}, P::kGunWood};
    d.parts[2] = {Shapes::RoundRect(16, 1.5f, 13, 4.5f, 1.5f), P::Shade(P::kGunWood, 1.2f)};
    d.foreGrip = {20, 2.5f};
    d.muzzle = {44, 6};
    d.hold = {11, -13};
    d.kick = 5;
    d.climb = 8;
    d.flash = Flash(d.muzzle, 20, 18);
    return d;
}

WeaponArt::Drawing Rifle() {
    WeaponArt::Drawing d;
    d.parts[0] = {{{-5, 2}, {-2, 2}, {-3, -5}, {1.5f, -5}, {3, 3}, {30, 3}, {30, 4.5f}, {52, 4.5f}, {52, 7},
                   {30, 7}, {28, 8.5f}, {-5, 8.5f}},
                  P::kGunOlive};
    d.parts[1] = {{{-24, -3}, {-19, -4}, {-5, 2}, {-5, 8.5f}, {-22, 5}}, P::Shade(P::kGunOlive, 0.6f)};
    d.parts[2] = {Shapes::RoundRect(2, 9, 16, 4, 1.8f), P::kGunMetal};
    d.foreGrip = {20, 3};
    d.muzzle = {52, 5.8f};
    d.hold = {11, -13};
    d.kick = 4;
    d.climb = 5;
    d.flash = Flash(d.muzzle, 16, 10);
    return d;
}

WeaponArt::Drawing MachineGun() {
    WeaponArt::Drawing d;
    d.parts[0] = {{{-16, 0}, {-12, -1}, {-4, 2}, {-2, 2}, {-3, -5}, {1.5f, -5}, {3, 1}, {36, 1}, {36, 4},
                   {50, 4}, {50, 7.5f}, {36, 7.5f}, {36, 11}, {-4, 11}, {-16, 8}},
                  P::kGunMetal};
    d.parts[1] = {Shapes::RoundRect(6, -9, 11, 11, 2), P::kGunOlive};
    d.parts[2] = {{{10, 11}, {12, 14.5f}, {24, 14.5f}, {26, 11}, {23.5f, 11}, {22.5f, 12.5f}, {13.5f, 12.5f},
                   {12.5f, 11}},
                  P::kGunSteel};
    d.foreGrip = {22, 1};
    d.muzzle = {50, 5.8f};
    d.hold = {11, -14};
    d.kick = 2;
    d.climb = 2;
    d.flash = Flash(d.muzzle, 18, 13);
    return d;
}

WeaponArt::Drawing Sniper() {
    WeaponArt::Drawing d;
    d.parts[0] = {{{-5, 2}, {-2, 2}, {-3, -5}, {1.5f, -5}, {3, 3}, {34, 3}, {34, 4.5f}, {64, 4.5f}, {64, 6.5f},
                   {34, 6.5f}, {32, 8}, {-5, 8}},
                  P::kGunMetal};
    d.parts[1] = {{{-26, -3}, {-20, -4}, {-5, 2}, {-5, 8}, {-24, 5.5f}}, P::kGunWood};
    d.parts[2] = {Shapes::RoundRect(4, 9, 20, 5, 2.2f), P::kInk};
    d.foreGrip = {21, 3};
    d.muzzle = {64, 5.5f};
    d.hold = {11, -13};
    d.kick = 5;
    d.climb = 6;
    d.flash = Flash(d.muzzle, 18, 9);
    return d;
}

WeaponArt::Drawing Flamer() {
    WeaponArt::Drawing d;
    d.parts[0] = {{{-10, 2}, {-2, 2}, {-3, -5}, {1.5f, -5}, {3, 2}, {34, 3}, {34, 1.5f}, {42, 1.5f}, {42, 10},
                   {34, 10}, {34, 8.5f}, {-10, 9}},
                  P::kGunSteel};
    d.parts[1] = {Shapes::RoundRect(4, -11, 22, 12, 5), P::kMedicRed};
    d.parts[2] = {Shapes::Ellipse(44, 5.8f, 2.5f, 2.5f, 8), P::kFireOrange};
    d.foreGrip = {21, 2};
    d.muzzle = {43, 5.8f};
    d.hold = {11, -14};
    d.kick = 1.5f;
    d.climb = 2;
    // A tongue of fire as long as the burst reaches in front of the hero, drawn shorter for a flat look.
    d.flash = {{{43, 4}, {70, -2}, {110, 4}, {150, 0}, {175, 8}, {145, 14}, {110, 10}, {70, 16}, {43, 8}},
               P::WithAlpha(P::kFireOrange, 0.85f)};
    return d;
}

WeaponArt::Drawing RayGun() {
    WeaponArt::Drawing d;
    d.parts[0] = {{{-12, 1}, {-2, 2}, {-3, -5}, {1.5f, -5}, {3, 2}, {26, 1}, {34, 4}, {44, 4}, {44, 8},
                   {34, 8}, {26, 12}, {-8, 11}},
                  P::kMedicWhite};
    d.parts[1] = {Shapes::RoundRect(6, 3.5f, 18, 5, 2.5f), P::kHeavyNavy};
    d.parts[2] = {Shapes::RoundRect(8, 4.5f, 14, 3, 1.4f), P::kElectric};
    d.foreGrip = {20, 1.5f};
    d.muzzle = {44, 6};
    d.hold = {11, -13};
    d.kick = 1.5f;
    d.climb = 1;
    // The ray crosses the whole reach of the weapon, 600 units.
    d.flash = {Shapes::Rect(44, 3.5f, 600, 5), P::WithAlpha(P::kElectric, 0.85f)};
    return d;
}

WeaponArt::Drawing TripleGun() {
    WeaponArt::Drawing d;
    d.parts[0] = {{{-18, -1}, {-14, -2}, {-4, 2}, {-2, 2}, {-3, -5}, {1.5f, -5}, {3, 1}, {20, 1}, {20, 12},
                   {-4, 12}, {-18, 7}},
                  P::kGunMetal};
    // Notches cut from x 42 back to 38 at heights 4 to 5 and 8 to 9 split the front edge into
    // three barrels, each 3 units high. The muzzle height of 6.5 is the middle of the whole block,
    // 1 to 12.
    d.parts[1] = {{{20, 1}, {42, 1}, {42, 4}, {38, 4}, {38, 5}, {42, 5}, {42, 8}, {38, 8}, {38, 9}, {42, 9},
                   {42, 12}, {20, 12}},
                  P::kGunSteel};
    d.parts[2] = {Shapes::Ellipse(9, 6.5f, 6, 6, 12), P::kAgileGold};
    d.foreGrip = {22, 1};
    d.muzzle = {42, 6.5f};
    d.hold = {11, -14};
    d.kick = 3.5f;
    d.climb = 5;
    d.flash = Flash(d.muzzle, 22, 22);
    return d;
}

WeaponArt::Drawing Launcher() {
    WeaponArt::Drawing d;
    d.parts[0] = {Shapes::RoundRect(-32, 8, 72, 11, 2.5f), P::kGunOlive};
    d.parts[1] = {{{-3, 8}, {2, 8}, {1.5f, -4}, {-3, -4}}, P::kGunMetal};
    d.parts[2] = {{{40, 9}, {47, 13.5f}, {40, 18}}, P::kMedicRed};
    d.foreGrip = {16, 8};
    // The same point as the tip of the third part, level with the middle of the tube (8 to 19), so
    // the flash sits at the nose.
    d.muzzle = {47, 13.5f};
    d.hold = {9, -9};
    d.kick = 6;
    d.climb = 6;
    d.flash = Flash(d.muzzle, 24, 20);
    return d;
}

// Scaling is about the origin, the near hand's grip, so the grip stays put while the rest grows
// round it. Outlines, flash, foreGrip and muzzle must change together, or the far hand and the
// flash would come off the gun: at 1.5 the rifle's muzzle (52, 5.8) becomes (78, 8.7). hold, kick
// and climb keep their values; hold is measured in torso space, not the weapon's.
WeaponArt::Drawing Scaled(WeaponArt::Drawing d, float s) {
    if (s == 1) {
        return d;
    }
    for (auto& part : d.parts) {
        part.outline = Shapes::Scale(std::move(part.outline), s, s);
    }
    d.flash.outline = Shapes::Scale(std::move(d.flash.outline), s, s);
    d.foreGrip = {d.foreGrip.x * s, d.foreGrip.y * s};
    d.muzzle = {d.muzzle.x * s, d.muzzle.y * s};
    return d;
}

}  // namespace

WeaponArt::Drawing WeaponArt::Draw(Design design, float scale) {
    switch (design) {
    case Design::Revolver: return Scaled(Revolver(), scale);
    case Design::Smg: return Scaled(Smg(), scale);
    case Design::Shotgun: return Scaled(Shotgun(), scale);
    case Design::Rifle: return Scaled(Rifle(), scale);
    case Design::MachineGun: return Scaled(MachineGun(), scale);
    case Design::Sniper: return Scaled(Sniper(), scale);
    case Design::Flamer: return Scaled(Flamer(), scale);
    case Design::RayGun: return Scaled(RayGun(), scale);
    case Design::TripleGun: return Scaled(TripleGun(), scale);
    case Design::Launcher: return Scaled(Launcher(), scale);
    }
    // Reached only with a value outside the enumerators. Without a default case, compilers can
    // still warn when a new design has no case.
    return Scaled(Revolver(), scale);
}

void WeaponArt::Paint(SpriteDrawing& sprite, const Drawing& drawing, float scale, skeleton::Point at) {
    for (const Part& part : drawing.parts) {
        // Scaling comes first, so at is in sprite units and is not multiplied by scale. The flash
        // is left out, and scale comes on top of the one given to Draw.
        sprite.Fill(Shapes::Translate(Shapes::Scale(part.outline, scale, scale), at.x, at.y), part.color);
    }
}

}  // namespace artgen
