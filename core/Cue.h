#pragma once

#include <cstdint>

namespace holdout {

/// The sound cues: cue N is the controller's Sounds[N] (the sound generator makes cueNN.wav).
namespace Cue {
inline constexpr std::int32_t WaveMusic = 0;
inline constexpr std::int32_t MenuMusic = 1;
inline constexpr std::int32_t ZombieSpit = 5;
inline constexpr std::int32_t Blast = 9;
/// Four squelches of a destroyed zombie, 10 to 13.
inline constexpr std::int32_t ZombieDeathFirst = 10;
/// Four zombie cries, 14 to 17.
inline constexpr std::int32_t ZombieCryFirst = 14;
/// How many death squelches and how many cries there are.
inline constexpr std::int32_t ZombieVariants = 4;
/// The coin: anything bought or won.
inline constexpr std::int32_t Coin = 18;
/// The poof of something that fails, expires or vanishes.
inline constexpr std::int32_t Poof = 19;
inline constexpr std::int32_t BarricadeBuilt = 20;
inline constexpr std::int32_t Reloaded = 21;
/// Two sounds of a zombie's attack landing, 22 and 23.
inline constexpr std::int32_t ZombieStrikeFirst = 22;
inline constexpr std::int32_t ZombieStrikeVariants = 2;
inline constexpr std::int32_t ZombieAttackStart = 24;
inline constexpr std::int32_t Click = 25;
inline constexpr std::int32_t WinTune = 26;
inline constexpr std::int32_t DefeatTune = 27;
// Shots, by weapon.
inline constexpr std::int32_t SubmachineGun = 28;
inline constexpr std::int32_t Rifle = 29;
inline constexpr std::int32_t Pistol = 30;
inline constexpr std::int32_t Magnum = 31;
inline constexpr std::int32_t DoubleBarrel = 32;
inline constexpr std::int32_t Shotgun = 33;
inline constexpr std::int32_t SniperRifle = 34;
inline constexpr std::int32_t Flamethrower = 35;
inline constexpr std::int32_t MachineGun = 36;
inline constexpr std::int32_t SpellCast = 37;
inline constexpr std::int32_t Laser = 38;
inline constexpr std::int32_t Cannon = 39;
inline constexpr std::int32_t ElectricDischarge = 40;
inline constexpr std::int32_t GrenadeLauncher = 41;
inline constexpr std::int32_t Plasma = 42;
/// The size of the table.
inline constexpr std::int32_t Count = 43;
}  // namespace Cue

}  // namespace holdout
