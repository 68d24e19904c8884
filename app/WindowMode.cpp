#include "app/WindowMode.h"

#include "app/Game.h"
#include "core/Settings.h"
#include "platform/sdl/FrontEnd.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace holdout {

int RunWindow(Game& game) {
    sdl::FrontEnd::Settings settings;
    settings.window.width = game.options().width;
    settings.window.height = game.options().height;
    Settings* chosen = game.world().service<Settings>();
    if (chosen != nullptr) {
        settings.keys = chosen->bindings();
        settings.padOrder = chosen->values().pads;
    }
#ifdef __EMSCRIPTEN__
    // The canvas fills the page; the window follows it as the page resizes.
    settings.window.width = EM_ASM_INT({ return window.innerWidth; });
    settings.window.height = EM_ASM_INT({ return window.innerHeight; });
#endif
    auto front = sdl::FrontEnd::Install(game.world(), settings);
    if (chosen != nullptr) chosen->Apply(game.world());
    front->Run(game.world());
    // F11 switches outside the Settings: the mode the player left in is the one kept.
    if (chosen != nullptr && chosen->values().fullscreen != front->fullscreen()) {
        chosen->SetFullscreen(game.world(), front->fullscreen());
    }
    return 0;
}

}  // namespace holdout
