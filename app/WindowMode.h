#pragma once

namespace holdout {

class Game;

/// Plays the started game in a window with sound and controls until the player closes it or the game quits.
/// Returns the program's exit code; throws std::runtime_error when no window can be opened.
int RunWindow(Game& game);

}  // namespace holdout
