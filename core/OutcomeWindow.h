#pragma once

#include <cstddef>

namespace holdout {

/// How code reaches into the outcome windows (WinObj, FailedObj, WindowDisconnectObj and the
/// pause window WindowPauseObj).
namespace OutcomeWindow {

// Entries of the window's GetChilds list.
inline constexpr std::size_t KillsCounter = 0;
inline constexpr std::size_t DiamondsCounter = 1;
/// The label of the wave bonus (defeat and disconnect windows).
inline constexpr std::size_t WaveBonusLabel = 2;

/// Child 1 of the defeat and disconnect windows is the bonus row; its child 0 the bonus mark.
inline constexpr int BonusRow = 1;
inline constexpr int BonusMark = 0;
/// The row of the level number: child 5 of the win window, child 4 of the defeat window; its
/// child 1 is the label.
inline constexpr int WinLevelRow = 5;
inline constexpr int DefeatLevelRow = 4;
inline constexpr int LevelLabel = 1;

}  // namespace OutcomeWindow

}  // namespace holdout
