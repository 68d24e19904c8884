#pragma once

#include <filesystem>

namespace holdout {

class Game;
class ShelfLibrary;
struct ReplayGame;

/// Plays the started game in a window with sound and controls until the player closes it or the game quits.
/// A replay chosen in the Replays menu (`library`) plays in the same window, then the menu comes back.
/// Returns the program's exit code; throws std::runtime_error when no window can be opened.
int RunWindow(Game& game, ShelfLibrary* library, const std::filesystem::path& programPath);

/// Plays a replay in a window at its own pace: Space (or a pad's Start) pauses, Right (the right shoulder)
/// doubles the speed up to ×8, Left (the left shoulder) goes back to ×1, Escape (Back) leaves. The live
/// controls never reach the game. Returns the program's exit code.
int RunReplayWindow(ReplayGame& run);

}  // namespace holdout
