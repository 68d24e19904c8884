/*
 * Turns a started game's options into screenshot settings, has the platform code take the picture,
 * then reports the file, size and frame count; an exception on the way leaves the success line
 * unprinted.
 */
#include "app/ScreenshotMode.h"

#include "app/Game.h"
#include "platform/sdl/Screenshot.h"

#include <iostream>

namespace holdout {

int WriteScreenshot(Game& game) {
    const Options& options = game.options();
    sdl::Screenshot::Settings settings;
    settings.file = options.screenshot;
    settings.frames = options.frames.value_or(60);
    settings.size = {options.width, options.height};
    sdl::Screenshot::Take(game.world(), settings);
    std::cout << "holdout: wrote " << settings.file.string() << " (" << settings.size.width << "x"
              << settings.size.height << ", frame " << game.world().clock().frameCount() << ")\n";
    return 0;
}

}  // namespace holdout
