#pragma once

#include "platform/engine/LinkOpener.h"

namespace sdl {

/// Opens web addresses in the system's browser through SDL_OpenURL.
class SdlLinkOpener final : public engine::LinkOpener {
protected:
    bool OpenWebAddress(const std::string& address) override;
};

}  // namespace sdl
