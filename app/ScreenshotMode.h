#pragma once

namespace holdout {

class Game;

/// Runs the started game headless for the frames the options ask (60 when they name none) and writes the last
/// frame to the options' screenshot file. Returns the program's exit code; throws std::runtime_error when the
/// picture cannot be made or written.
int WriteScreenshot(Game& game);

}  // namespace holdout
