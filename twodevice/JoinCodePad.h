#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"

#include <string>

namespace holdout {

/// The small keypad window where the joining player types the four-digit code the offering
/// screen shows. Its buttons press digits, "Del", "Ok" and "Cancel" (Press); while it is up the
/// keyboard types (the digit keys, Backspace, Enter for Ok, Escape cancels) and moves no focus, and
/// the menu's navigation works its buttons with pads. Ok with
/// four digits joins Name at Address with that code and shows LoaderObj; the window then goes.
class JoinCodePad : public engine::Component {
public:
    static constexpr std::size_t kDigits = 4;

    std::string Name;
    std::string Address;
    /// The "connecting" indicator shown once the code is sent.
    engine::TemplateRef LoaderObj;
    /// The label that shows what is typed; found as the child "CodeTx" when not set.
    engine::Ref<engine::GameObject> CodeTx;

    void Start() override;
    void Update() override;
    /// One key of the pad: "0" to "9", "Del", "Ok" or "Cancel".
    void Press(const std::string& key);
    const std::string& typed() const { return typed_; }
    /// What the label shows: the typed digits and a mark for each one missing ("4 2 _ _").
    std::string Shown() const;

    static void Register(engine::Registry& r);

private:
    void Show();
    void Submit();

    std::string typed_;
};

}  // namespace holdout
