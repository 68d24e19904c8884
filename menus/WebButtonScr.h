#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <string>

namespace ui {
class Button;
}

namespace holdout {

/// A keyboard shortcut for the button on the same object: the frame the key named Key goes down,
/// the button's click handlers run, as a click would (a button that is not clickable ignores it).
class WebButtonScr : public engine::Component {
public:
    /// Name of the key ("1", "Space", "F5"...; see input::KeyFromName).
    std::string Key;
    /// The button on the same object, found when the key is pressed.
    engine::Ref<ui::Button> _Button;

    void Start() override;
    void Update() override;

    static void Register(engine::Registry& r);
};

}  // namespace holdout
