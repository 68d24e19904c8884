#pragma once

#include "platform/skeleton/Color.h"

#include <string>

namespace artgen {

/// The one set of colours every picture of the game is drawn from. The ground and sky are muted dusk tones; heroes
/// wear saturated colours so they read at a glance; zombies are greenish-grey with dull, torn clothes.
class Palette {
public:
    using Color = skeleton::Color;

    // Outline and shading.
    static constexpr Color kInk{0.10f, 0.09f, 0.12f};
    static constexpr Color kShadow{0.05f, 0.04f, 0.07f, 0.35f};

    // Hero skin tones and shared gear.
    static constexpr Color kSkinLight{0.93f, 0.74f, 0.60f};
    static constexpr Color kSkinTan{0.80f, 0.57f, 0.42f};
    static constexpr Color kSkinDark{0.55f, 0.37f, 0.26f};
    static constexpr Color kBoot{0.20f, 0.16f, 0.14f};
    static constexpr Color kGunMetal{0.22f, 0.24f, 0.27f};
    static constexpr Color kGunSteel{0.45f, 0.48f, 0.52f};
    static constexpr Color kGunWood{0.55f, 0.33f, 0.17f};
    static constexpr Color kGunOlive{0.36f, 0.40f, 0.22f};
    static constexpr Color kHair{0.25f, 0.17f, 0.11f};
    static constexpr Color kHairBlond{0.85f, 0.68f, 0.32f};

    // Hero outfits.
    static constexpr Color kSoldierGreen{0.33f, 0.52f, 0.20f};
    static constexpr Color kSoldierDark{0.22f, 0.36f, 0.14f};
    static constexpr Color kSoldierTan{0.78f, 0.66f, 0.42f};
    static constexpr Color kMedicWhite{0.92f, 0.94f, 0.95f};
    static constexpr Color kMedicRed{0.86f, 0.16f, 0.18f};
    static constexpr Color kMedicTeal{0.12f, 0.58f, 0.62f};
    static constexpr Color kHeavyBlue{0.18f, 0.32f, 0.62f};
    static constexpr Color kHeavyNavy{0.11f, 0.17f, 0.36f};
    static constexpr Color kHeavyYellow{0.98f, 0.76f, 0.12f};
    static constexpr Color kAgileRed{0.82f, 0.20f, 0.30f};
    static constexpr Color kAgileBlack{0.16f, 0.15f, 0.20f};
    static constexpr Color kAgileGold{0.99f, 0.66f, 0.18f};

    // Zombies.
    static constexpr Color kZombieSkin{0.55f, 0.63f, 0.50f};
    static constexpr Color kZombieSkinPale{0.66f, 0.70f, 0.60f};
    static constexpr Color kZombieSkinDark{0.40f, 0.48f, 0.38f};
    static constexpr Color kZombieWound{0.45f, 0.12f, 0.12f};
    static constexpr Color kZombieEye{0.95f, 0.90f, 0.55f};
    static constexpr Color kRagGrey{0.42f, 0.42f, 0.44f};
    static constexpr Color kRagBrown{0.43f, 0.35f, 0.28f};
    static constexpr Color kRagBlue{0.32f, 0.38f, 0.48f};
    static constexpr Color kRagRed{0.52f, 0.28f, 0.28f};
    static constexpr Color kRagOchre{0.60f, 0.52f, 0.30f};
    static constexpr Color kRagPurple{0.42f, 0.32f, 0.45f};
    static constexpr Color kAcidGreen{0.55f, 0.95f, 0.20f};
    static constexpr Color kAcidGlow{0.55f, 0.95f, 0.20f, 0.35f};
    static constexpr Color kFireOrange{1.00f, 0.55f, 0.10f};
    static constexpr Color kFireYellow{1.00f, 0.85f, 0.30f};
    static constexpr Color kFireGlow{1.00f, 0.50f, 0.10f, 0.35f};
    static constexpr Color kCharred{0.25f, 0.22f, 0.20f};
    static constexpr Color kIceBlue{0.62f, 0.86f, 1.00f};
    static constexpr Color kIceDeep{0.32f, 0.58f, 0.86f};
    static constexpr Color kIceGlow{0.62f, 0.86f, 1.00f, 0.35f};
    static constexpr Color kBloatPurple{0.55f, 0.50f, 0.55f};

    // Blood, money and effects.
    static constexpr Color kBlood{0.62f, 0.06f, 0.08f};
    static constexpr Color kBloodDark{0.38f, 0.03f, 0.05f};
    static constexpr Color kMoneyGreen{0.30f, 0.80f, 0.35f};
    static constexpr Color kGold{1.00f, 0.80f, 0.20f};
    static constexpr Color kDiamond{0.40f, 0.85f, 1.00f};
    static constexpr Color kFlashWhite{1.00f, 0.97f, 0.80f};
    static constexpr Color kSmoke{0.35f, 0.33f, 0.35f};
    static constexpr Color kElectric{0.55f, 0.80f, 1.00f};

    // Props.
    static constexpr Color kWood{0.60f, 0.42f, 0.24f};
    static constexpr Color kWoodDark{0.40f, 0.27f, 0.15f};
    static constexpr Color kSand{0.72f, 0.64f, 0.45f};
    static constexpr Color kSandDark{0.55f, 0.48f, 0.33f};
    static constexpr Color kSteel{0.50f, 0.54f, 0.58f};
    static constexpr Color kSteelDark{0.30f, 0.33f, 0.37f};
    static constexpr Color kCrate{0.55f, 0.50f, 0.30f};
    static constexpr Color kParachute{0.90f, 0.88f, 0.82f};

    // Interface.
    static constexpr Color kPanel{0.12f, 0.13f, 0.18f, 0.85f};
    static constexpr Color kPanelEdge{0.55f, 0.60f, 0.70f};
    static constexpr Color kButton{0.26f, 0.45f, 0.70f};
    static constexpr Color kButtonLight{0.42f, 0.62f, 0.88f};
    static constexpr Color kButtonGreen{0.25f, 0.62f, 0.30f};
    static constexpr Color kButtonRed{0.72f, 0.24f, 0.22f};
    static constexpr Color kButtonGrey{0.38f, 0.40f, 0.44f};
    static constexpr Color kWhite{1.00f, 1.00f, 1.00f};

    /// c with each of r, g, b multiplied by factor (clamped to 0..1); alpha unchanged.
    static Color Shade(Color c, float factor);
    /// The colour t of the way from a to b.
    static Color Mix(Color a, Color b, float t);
    static Color WithAlpha(Color c, float alpha);
    /// "#RRGGBB", or "#RRGGBBAA" when alpha is below 1.
    static std::string Hex(Color c);
};

}  // namespace artgen
