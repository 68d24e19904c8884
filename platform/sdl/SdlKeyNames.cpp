#include "platform/sdl/SdlKeyNames.h"

#include <SDL.h>

namespace sdl {

std::string SdlKeyNames::NameOf(input::Scancode code) const {
    if (code <= SDL_SCANCODE_UNKNOWN || code >= SDL_NUM_SCANCODES) return input::UsKeyName(code);
    const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(code));
    const char* name = key != SDLK_UNKNOWN ? SDL_GetKeyName(key) : "";
    return name != nullptr && *name != '\0' ? std::string(name) : input::UsKeyName(code);
}

}  // namespace sdl
