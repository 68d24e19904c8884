#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"

#include <string>

namespace holdout {

/// One entry of the device list of the search screen: a found device, which a press joins.
/// The transport front fills in Name and Address when it makes the entry; the entry's label
/// (the first text label under it) shows the name, cut to kShownLetters letters.
class DeviceBt : public engine::Component {
public:
    static constexpr std::size_t kShownLetters = 24;

    std::string Address;
    std::string Name;
    /// The keypad window for the join code; without one the entry joins at once.
    engine::TemplateRef PadObj;

    void Start() override { ShowName(); }
    /// Gives the entry its device and shows the name at once (an entry out of view starts only when
    /// it is scrolled in).
    void SetDevice(const std::string& name, const std::string& address);
    /// Opens the keypad for the join code, which then joins the device (bound to the entry's button).
    void ConnectToDevice();
    /// A name as the list shows it: at most kShownLetters letters (whole UTF-8 characters), the
    /// last one an ellipsis when it was cut.
    static std::string ShownName(const std::string& name);

    static void Register(engine::Registry& r);

private:
    void ShowName();
};

}  // namespace holdout
