#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// A button the browser build cannot offer. In a web browser it stays in view, greyed and not clickable (by
/// pointer, keys or pads), and its Reason, a line saying why, is shown; elsewhere the Reason stays hidden.
class NotInBrowserScr : public engine::Component {
public:
    engine::Ref<engine::GameObject> Reason;

    void Start() override;

    static void Register(engine::Registry& r);
};

}  // namespace holdout
