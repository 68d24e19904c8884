/*
 * Names a key by what the current keyboard layout puts on it, with small Russian letters made
 * capital, and falls back on the US name when SDL has none.
 */
#include "platform/sdl/SdlKeyNames.h"

#include <SDL.h>

namespace sdl {

std::string SdlKeyNames::CapitalCyrillic(std::string name) {
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const auto next = static_cast<unsigned char>(name[i + 1]);
        // The two bytes D1 8F join to 0x44F; less 0x20 that is 0x42F, written back as D0 AF.
        const unsigned code = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
        if ((lead & 0xE0u) != 0xC0u || (next & 0xC0u) != 0x80u) continue;
        unsigned upper = code;
        if (code >= 0x430 && code <= 0x44F) upper = code - 0x20;
        // This letter lies outside the run above, so its capital is set by hand.
        if (code == 0x451) upper = 0x401;
        name[i] = static_cast<char>(0xC0u | (upper >> 6));
        name[i + 1] = static_cast<char>(0x80u | (upper & 0x3Fu));
        ++i;
    }
    return name;
}

std::string SdlKeyNames::NameOf(input::Scancode code) const {
    // Checked before the cast, as SDL knows only codes within this range.
    if (code <= SDL_SCANCODE_UNKNOWN || code >= SDL_NUM_SCANCODES) return input::UsKeyName(code);
    const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(code));
    const char* name = key != SDLK_UNKNOWN ? SDL_GetKeyName(key) : "";
    return name != nullptr && *name != '\0' ? CapitalCyrillic(name) : input::UsKeyName(code);
}

}  // namespace sdl
