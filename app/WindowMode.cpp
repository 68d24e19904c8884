#include "app/WindowMode.h"

#include "app/Game.h"
#include "platform/sdl/FrontEnd.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace holdout {

int RunWindow(Game& game) {
    sdl::FrontEnd::Settings settings;
    settings.window.width = game.options().width;
    settings.window.height = game.options().height;
#ifdef __EMSCRIPTEN__
    // The canvas fills the page; the window follows it as the page resizes.
    settings.window.width = EM_ASM_INT({ return window.innerWidth; });
    settings.window.height = EM_ASM_INT({ return window.innerHeight; });
#endif
    auto front = sdl::FrontEnd::Install(game.world(), settings);
    front->Run(game.world());
    return 0;
}

}  // namespace holdout
