#pragma once

namespace holdout {

/// The children of a hero template (Hero1 … Hero4, HeroBot), by position; the bot stops after
/// the shield.
namespace HeroChild {
inline constexpr int IceFx = 0;
inline constexpr int IceFx2 = 1;
inline constexpr int AcidFx = 2;
inline constexpr int AcidFx2 = 3;
/// Holds the barricade preview while the hero places it.
inline constexpr int ConstructHolder = 4;
/// The commando's shield.
inline constexpr int Shield = 5;
/// Child 0 of the hero's health bar (NewHealthObj): the fill that shrinks with health.
inline constexpr int HealthFill = 0;
}  // namespace HeroChild

}  // namespace holdout
