#include "app/WindowMode.h"

#include "app/Game.h"
#include "platform/sdl/FrontEnd.h"

namespace holdout {

int RunWindow(Game& game) {
    sdl::FrontEnd::Settings settings;
    settings.window.width = game.options().width;
    settings.window.height = game.options().height;
    auto front = sdl::FrontEnd::Install(game.world(), settings);
    front->Run(game.world());
    return 0;
}

}  // namespace holdout
