#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

#include <cstdint>

namespace holdout {

/// The identifier that ties a zombie or an item of the server to its copy on the client. On the
/// server it takes the next identifier of the general controller on start; elsewhere it keeps the
/// one it was given (the receiver writes the server's identifier into the copies it makes).
class IDScr : public engine::Component {
public:
    std::uint16_t ID = 0;

    void Start() override;

    static void Register(engine::Registry& r);
};

}  // namespace holdout
