#pragma once

#include "platform/engine/DisplayControl.h"
#include "platform/engine/System.h"
#include "platform/input/ButtonHints.h"
#include "platform/input/KeyBindings.h"
#include "platform/sdl/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {
class World;
}

namespace sdl {

class ControllerSource;
class FontLibrary;
class KeyboardSource;
class PointerInput;
class Renderer;
class SdlAudioManager;

/// The game in a window: draws every frame, plays the sound, and turns the keyboard, game controllers, the mouse
/// and touches into the game's controls. F11 switches fullscreen; closing the window quits.
///
/// Install() joins it to a world: the world's audio manager becomes this sound output, the keyboard and the
/// controllers become sources of the world's input system, the pointer goes to its interface event system (each
/// of these made when the world has none), and the world's Screen follows the window's size. It also becomes the
/// world's DisplayControl, and its key names (input::KeyNames) those of the keyboard layout.
class FrontEnd final : public engine::System,
                       public engine::DisplayControl,
                       public std::enable_shared_from_this<FrontEnd> {
public:
    struct Settings {
        Window::Settings window;
        /// Off: no audio device is opened and the game stays silent.
        bool sound = true;
        /// The keyboard players' keys, shared with the settings that change them; null: the defaults.
        std::shared_ptr<const input::KeyBindings> keys;
        /// Pad ids by player, as the settings keep them.
        std::vector<std::string> padOrder;
    };

    /// Button hints that know the names of the pads' buttons (the keys' names they read from the world's key
    /// bindings).
    static std::shared_ptr<input::ButtonHints> NamedButtonHints();
    /// Opens the window and the devices. Throws std::runtime_error when there is no display or no font.
    static std::shared_ptr<FrontEnd> Install(engine::World& world, const Settings& settings);
    /// Joins one more world to this window, as Install joins the first (a replay shown from the menu plays in a
    /// world of its own). Only one of the worlds runs frames at a time.
    void Join(engine::World& world);
    ~FrontEnd() override;

#ifdef __EMSCRIPTEN__
    /// What the browser's frame loop plays each time it calls: one step of whichever world the caller chooses,
    /// given the seconds since the last call. It returns the world that played (for the frame counter), or
    /// nullptr to stop the loop.
    using BrowserStep = std::function<engine::World*(float seconds)>;
    /// Returns at once; from then on the browser calls `step` on its display's beat for as long as the page is
    /// open. The step owns what it plays: main() returns meanwhile, and the program's stack with it.
    void RunInBrowser(BrowserStep step);
#else
    /// Runs frames until the window closes or the game quits, each as long as the time it took, held to the
    /// clock's target frame rate.
    void Run(engine::World& world);
#endif
    /// Hands the events waiting now to the controls (and the world's Screen the window's size).
    void PumpEvents(engine::World& world);
    /// One event, as PumpEvents hands it on.
    void Handle(engine::World& world, const SDL_Event& event);

    /// Pumps the events; the front end stands first among the world's systems, so the input system reads the
    /// controls as they are now.
    void PollInput(engine::World& world) override;
    void Draw(engine::World& world) override;
    void SceneUnloading(engine::World& world) override;

    Window& window() { return *window_; }
    bool fullscreen() const override { return window_->isFullscreen(); }
    void SetFullscreen(bool on) override;

private:
    explicit FrontEnd(const Settings& settings);

    std::unique_ptr<Window> window_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<SdlAudioManager> audio_;
    std::shared_ptr<KeyboardSource> keyboard_;
    std::shared_ptr<ControllerSource> controllers_;
    std::unique_ptr<PointerInput> pointer_;
    std::shared_ptr<input::ButtonHints> hints_;  ///< one for every world joined: the devices are the same
};

}  // namespace sdl
