#include "app/WindowMode.h"

#include "app/Game.h"
#include "app/GameVersion.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayRun.h"
#include "app/ReplayShelf.h"
#include "app/ShelfLibrary.h"
#include "core/Settings.h"
#include "platform/input/InputSystem.h"
#include "platform/sdl/FrontEnd.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <optional>
#include <string>

namespace holdout {

namespace {

sdl::FrontEnd::Settings WindowSettings(Game& game) {
    sdl::FrontEnd::Settings settings;
    settings.window.width = game.options().width;
    settings.window.height = game.options().height;
    if (const Settings* chosen = game.world().service<Settings>()) {
        settings.keys = chosen->bindings();
        settings.padOrder = chosen->values().pads;
    }
#ifdef __EMSCRIPTEN__
    // The canvas fills the page; the window follows it as the page resizes.
    settings.window.width = EM_ASM_INT({ return window.innerWidth; });
    settings.window.height = EM_ASM_INT({ return window.innerHeight; });
#endif
    return settings;
}

/// The viewer's controls of a replay playing in the window.
class ReplayControls {
public:
    static constexpr int kFastest = 8;

    /// Reads what went down in the latest poll; true when something changed.
    bool Read(const input::InputSystem& input, engine::World& world) {
        if (input.ViewerKeyDown(input::Key::Escape) || input.ViewerButtonDown("CancelBuild1")) {
            left = true;
            world.Quit();
            return true;
        }
        bool changed = false;
        if (input.ViewerKeyDown(input::Key::Space) || input.ViewerButtonDown("Pause")) {
            paused = !paused;
            changed = true;
        }
        if (input.ViewerKeyDown(input::Key::Right) || input.ViewerButtonDown("BuyAmmo1")) {
            speed = speed < kFastest ? speed * 2 : kFastest;
            changed = true;
        }
        if (input.ViewerKeyDown(input::Key::Left) || input.ViewerButtonDown("BuyBarricade1")) {
            speed = 1;
            changed = true;
        }
        return changed;
    }

    std::string Title(bool ended, std::optional<std::int64_t> divergedAt = std::nullopt) const {
        std::string t = "Holdout: replay x" + std::to_string(speed);
        if (divergedAt) return t + " (diverged at frame " + std::to_string(*divergedAt) + ": Escape leaves)";
        if (ended) return t + " (ended: Escape leaves)";
        return paused ? t + " (paused: Space plays)" : t;
    }

    bool paused = false;
    int speed = 1;
    /// Left by the viewer (not by closing the window).
    bool left = false;
};


struct Watched {
    int exitCode = 0;
    bool windowClosed = false;
};

/// A replay playing in the front end's window, one step at a time: the desktop's loop waits between the steps as
/// long as they say, the browser's frame loop calls them on its beat.
class ReplayWatch {
public:
    ReplayWatch(ReplayGame& run, sdl::FrontEnd& front)
        : world_(run.game->world()), player_(*run.player), front_(front),
          input_(*world_.service<input::InputSystem>()), frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
          last_(SDL_GetPerformanceCounter()) {
        player_.setHoldingLastFrame(true);
        SDL_SetWindowTitle(front_.window().handle(), controls_.Title(false).c_str());
    }

    /// Until the viewer leaves or the window closes.
    bool playing() const { return !world_.quitRequested(); }

    /// Plays the next recorded frame when it is due (or, paused or ended, only reads the controls and draws).
    /// Returns the seconds until the next step is due: 0 when it is due at once.
    double Step() {
        const Uint64 now = SDL_GetPerformanceCounter();
        ahead_ -= static_cast<double>(now - last_) / frequency_;
        last_ = now;
        bool changed = false;
        double wait = 0;
        if (controls_.paused || player_.done()) {
            front_.PumpEvents(world_);
            input_.PollViewer(world_.clock().frameCount());
            changed = controls_.Read(input_, world_);
            front_.Draw(world_);
            ahead_ = 0;
            wait = kIdleSeconds;
        } else if (ahead_ <= 0) {
            // The recorded frame's time, shortened by the speed; a slow machine plays slower, never skips.
            const float seconds = player_.nextFrameTime();
            world_.Frame(seconds);
            ahead_ += seconds / controls_.speed;
            if (ahead_ < -0.25) ahead_ = 0;
            changed = controls_.Read(input_, world_);
        } else {
            wait = ahead_;
        }
        if (player_.divergedAt() && !ended_) spdlog::error("replay diverged at frame {}", *player_.divergedAt());
        if (changed || player_.done() != ended_) {
            ended_ = player_.done();
            SDL_SetWindowTitle(front_.window().handle(), controls_.Title(ended_, player_.divergedAt()).c_str());
        }
        return wait;
    }

    Watched result() const { return {player_.divergedAt() ? 1 : 0, !controls_.left}; }
    engine::World& world() { return world_; }

private:
    static constexpr double kIdleSeconds = 0.015;  ///< between the looks at the controls while nothing plays

    engine::World& world_;
    ReplayPlayer& player_;
    sdl::FrontEnd& front_;
    input::InputSystem& input_;
    ReplayControls controls_;
    const double frequency_;
    double ahead_ = 0;  ///< seconds of the replay played beyond the wall clock
    Uint64 last_;
    bool ended_ = false;
};

/// Plays the replay in the front end's window until it is left or the window is closed.
Watched PlayInWindow(ReplayGame& run, sdl::FrontEnd& front) {
    ReplayWatch watch(run, front);
    while (watch.playing()) {
        if (const double wait = watch.Step(); wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    return watch.result();
}

/// The replay a player chose in the Replays menu, started in a game of its own and shown in the window; nullopt
/// (and the reason logged) when the file is refused or its level cannot start.
std::optional<ReplayGame> StartChosenReplay(Game& game, const std::filesystem::path& programPath,
                                            const std::filesystem::path& file) {
    ParsedReplay parsed = ReadReplayFile(file, kGameVersion);
    if (!parsed.replay) {
        spdlog::error("replay {} refused: {}", file.filename().string(), parsed.error);
        return std::nullopt;
    }
    try {
        return StartReplay(game.options(), programPath, std::move(*parsed.replay));
    } catch (const std::exception& e) {
        spdlog::error("replay {} not played: {}", file.filename().string(), e.what());
        return std::nullopt;
    }
}

#ifdef __EMSCRIPTEN__
/// The page's game in its window: the browser calls one frame at a time after main() has returned, so this owns
/// the game and all it needs. The menu and a replay chosen in it take turns, one frame at a time.
class BrowserWindow {
public:
    BrowserWindow(std::unique_ptr<Game> game, std::shared_ptr<ShelfLibrary> library,
                  std::shared_ptr<ReplayRecorder> recorder, std::filesystem::path programPath)
        : game_(std::move(game)), library_(std::move(library)), recorder_(std::move(recorder)),
          programPath_(std::move(programPath)) {
        engine::World& world = game_->world();
        front_ = sdl::FrontEnd::Install(world, WindowSettings(*game_));
        if (Settings* chosen = world.service<Settings>()) chosen->Apply(world);
    }

    sdl::FrontEnd& front() { return *front_; }

    /// One frame of the menu's world or of the replay; nullptr once the game quits.
    engine::World* Step(float seconds) {
        if (watch_) return StepReplay();
        engine::World& world = game_->world();
        if (!world.quitRequested()) {
            world.Frame(seconds);
            return &world;
        }
        const auto file = library_ != nullptr ? library_->TakeRequest() : std::nullopt;
        if (!file) return nullptr;
        run_ = StartChosenReplay(*game_, programPath_, *file);
        if (run_) {
            front_->Join(run_->game->world());
            watch_.emplace(*run_, *front_);
            return StepReplay();
        }
        world.ClearQuit();
        return &world;
    }

private:
    /// As many recorded frames as are due by now (up to the fastest speed's share of one display frame).
    engine::World* StepReplay() {
        engine::World& shown = watch_->world();
        for (int i = 0; i < ReplayControls::kFastest && watch_->playing(); ++i) {
            if (watch_->Step() > 0) break;
        }
        if (watch_->playing()) return &shown;
        watch_.reset();
        run_.reset();
        SDL_SetWindowTitle(front_->window().handle(), "Holdout");
        game_->world().ClearQuit();  // back to the menu
        return &game_->world();
    }

    std::unique_ptr<Game> game_;
    std::shared_ptr<ShelfLibrary> library_;
    std::shared_ptr<ReplayRecorder> recorder_;  ///< keeps each level played; the page never finishes it
    std::filesystem::path programPath_;
    std::shared_ptr<sdl::FrontEnd> front_;
    std::optional<ReplayGame> run_;
    std::optional<ReplayWatch> watch_;
};
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
void RunInPage(std::unique_ptr<Game> game, std::shared_ptr<ShelfLibrary> library,
               std::shared_ptr<ReplayRecorder> recorder, const std::filesystem::path& programPath) {
    auto window = std::make_shared<BrowserWindow>(std::move(game), std::move(library), std::move(recorder), programPath);
    window->front().RunInBrowser([window](float seconds) { return window->Step(seconds); });
}
#else
int RunWindow(Game& game, ShelfLibrary* library, const std::filesystem::path& programPath) {
    engine::World& world = game.world();
    auto front = sdl::FrontEnd::Install(world, WindowSettings(game));
    Settings* chosen = world.service<Settings>();
    if (chosen != nullptr) chosen->Apply(world);
    while (true) {
        front->Run(world);
        // F11 switches outside the Settings: the mode the player left in is the one kept.
        if (chosen != nullptr && chosen->values().fullscreen != front->fullscreen()) {
            chosen->SetFullscreen(world, front->fullscreen());
        }
        const auto file = library != nullptr ? library->TakeRequest() : std::nullopt;
        if (!file) return 0;
        if (std::optional<ReplayGame> run = StartChosenReplay(game, programPath, *file)) {
            front->Join(run->game->world());
            if (PlayInWindow(*run, *front).windowClosed) return 0;
        }
        SDL_SetWindowTitle(front->window().handle(), "Holdout");
        world.ClearQuit();  // back to the menu
    }
}
#endif

int RunReplayWindow(ReplayGame& run) {
    auto front = sdl::FrontEnd::Install(run.game->world(), WindowSettings(*run.game));
    return PlayInWindow(run, *front).exitCode;
}

}  // namespace holdout
