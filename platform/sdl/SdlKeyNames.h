#pragma once

#include "platform/input/KeyNames.h"

#include <string>

namespace sdl {

/// Key names in the keyboard layout in use now, as SDL reads it ("Й" at the position of Q on a Russian layout,
/// "A" at Q on a French one); the US name where SDL has none.
class SdlKeyNames final : public input::KeyNames {
public:
    std::string NameOf(input::Scancode code) const override;

    /// SDL names the letters of non-Latin layouts in small letters; keycaps show capitals. Cyrillic а–я and ё
    /// (UTF-8) become А–Я and Ё; everything else stays as it is.
    static std::string CapitalCyrillic(std::string name);
};

}  // namespace sdl
