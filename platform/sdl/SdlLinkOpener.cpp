/*
 * Passes a web address to SDL_OpenURL, turns its zero-on-success result into a bool and logs
 * either outcome.
 */
#include "platform/sdl/SdlLinkOpener.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace sdl {

bool SdlLinkOpener::OpenWebAddress(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        spdlog::warn("link: could not open {}: {}", address, SDL_GetError());
        return false;
    }
    spdlog::info("link: opened {}", address);
    return true;
}

}  // namespace sdl
