#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// A window that a button can close.
class WindowScr : public engine::Component {
public:
    // ----- Commands callable by name -----
    /// Destroys the window's object with everything under it.
    void WindowDestroy();

    static void Register(engine::Registry& r);
};

}  // namespace holdout
