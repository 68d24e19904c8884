#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

#include <string>

namespace holdout {

/// A link button: opens its web address in the browser. Only http and https addresses open.
class OpenUrlScr : public engine::Component {
public:
    std::string url;

    // ----- Commands callable by name -----
    void ClickOpen();

    static void Register(engine::Registry& r);
};

}  // namespace holdout
