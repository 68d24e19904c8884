#include "app/WindowMode.h"

#include "app/Game.h"
#include "app/GameVersion.h"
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
/// Plays the replay in the front end's window until it is left or the window is closed.
Watched PlayInWindow(ReplayGame& run, sdl::FrontEnd& front);

}  // namespace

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
        ParsedReplay parsed = ReadReplayFile(*file, kGameVersion);
        if (parsed.replay) {
            try {
                ReplayGame run = StartReplay(game.options(), programPath, std::move(*parsed.replay));
                front->Join(run.game->world());
                if (PlayInWindow(run, *front).windowClosed) return 0;
            } catch (const std::exception& e) {
                spdlog::error("replay {} not played: {}", file->filename().string(), e.what());
            }
        } else {
            spdlog::error("replay {} refused: {}", file->filename().string(), parsed.error);
        }
        SDL_SetWindowTitle(front->window().handle(), "Holdout");
        world.ClearQuit();  // back to the menu
    }
}

int RunReplayWindow(ReplayGame& run) {
    auto front = sdl::FrontEnd::Install(run.game->world(), WindowSettings(*run.game));
    return PlayInWindow(run, *front).exitCode;
}

namespace {

Watched PlayInWindow(ReplayGame& run, sdl::FrontEnd& front) {
    engine::World& world = run.game->world();
    ReplayPlayer& player = *run.player;
    player.setHoldingLastFrame(true);
    auto* input = world.service<input::InputSystem>();
    ReplayControls controls;
    SDL_SetWindowTitle(front.window().handle(), controls.Title(false).c_str());
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double ahead = 0;  // seconds of the replay played beyond the wall clock
    Uint64 last = SDL_GetPerformanceCounter();
    bool ended = false;
    while (!world.quitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        ahead -= static_cast<double>(now - last) / frequency;
        last = now;
        bool changed = false;
        if (controls.paused || player.done()) {
            front.PumpEvents(world);
            input->PollViewer(world.clock().frameCount());
            changed = controls.Read(*input, world);
            front.Draw(world);
            ahead = 0;
            SDL_Delay(15);
        } else if (ahead <= 0) {
            // The recorded frame's time, shortened by the speed; a slow machine plays slower, never skips.
            const float seconds = player.nextFrameTime();
            world.Frame(seconds);
            ahead += seconds / controls.speed;
            if (ahead < -0.25) ahead = 0;
            changed = controls.Read(*input, world);
        } else {
            SDL_Delay(static_cast<Uint32>(ahead * 1000.0));
        }
        if (player.divergedAt() && !ended) spdlog::error("replay diverged at frame {}", *player.divergedAt());
        if (changed || player.done() != ended) {
            ended = player.done();
            SDL_SetWindowTitle(front.window().handle(), controls.Title(ended, player.divergedAt()).c_str());
        }
    }
    return {player.divergedAt() ? 1 : 0, !controls.left};
}

}  // namespace

}  // namespace holdout
