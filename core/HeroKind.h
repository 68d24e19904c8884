#pragma once

#include <cstdint>

namespace holdout {

/// The four kinds of hero, as HeroScr::TypeOfHero holds them; kind k reads row k - 1 of the
/// controller's upgrade table and column k - 1 of the shot table.
namespace HeroKind {
inline constexpr std::int32_t Soldier = 1;
inline constexpr std::int32_t Medic = 2;
inline constexpr std::int32_t Engineer = 3;
inline constexpr std::int32_t Commando = 4;
inline constexpr std::int32_t Count = 4;
}  // namespace HeroKind

}  // namespace holdout
