#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// An object the browser build does without: on start it hides itself in a web browser.
class HideForWebScr : public engine::Component {
public:
    void Start() override;

    static void Register(engine::Registry& r);
};

}  // namespace holdout
