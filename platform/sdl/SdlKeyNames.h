#pragma once

#include "platform/input/KeyNames.h"

namespace sdl {

/// Key names in the keyboard layout in use now, as SDL reads it ("Й" at the position of Q on a Russian layout,
/// "A" at Q on a French one); the US name where SDL has none.
class SdlKeyNames final : public input::KeyNames {
public:
    std::string NameOf(input::Scancode code) const override;
};

}  // namespace sdl
