#pragma once

#include <filesystem>
#include <memory>

namespace holdout {

class Game;
class ReplayRecorder;
class ShelfLibrary;
struct ReplayGame;

#ifdef __EMSCRIPTEN__
/// Starts the game in the page's canvas with sound and controls and returns: the browser plays it from then on,
/// one frame on each beat of its display, and the page keeps the game, its replays and its recorder. A replay
/// chosen in the Replays menu plays in the same canvas, then the menu comes back. Throws std::runtime_error
/// when no window can be opened.
void RunInPage(std::unique_ptr<Game> game, std::shared_ptr<ShelfLibrary> library,
               std::shared_ptr<ReplayRecorder> recorder, const std::filesystem::path& programPath);
#else
/// Plays the started game in a window with sound and controls until the player closes it or the game quits.
/// A replay chosen in the Replays menu (`library`) plays in the same window, then the menu comes back.
/// Returns the program's exit code; throws std::runtime_error when no window can be opened.
int RunWindow(Game& game, ShelfLibrary* library, const std::filesystem::path& programPath);
#endif

/// Plays a replay in a window at its own pace: Space (or a pad's Start) pauses, Right (the right shoulder)
/// doubles the speed up to ×8, Left (the left shoulder) goes back to ×1, Escape (Back) leaves. The live
/// controls never reach the game. Returns the program's exit code.
int RunReplayWindow(ReplayGame& run);

}  // namespace holdout
