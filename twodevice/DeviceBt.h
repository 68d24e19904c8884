#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

#include <string>

namespace holdout {

/// One entry of the device list of the search screen: a found device, which a press joins.
/// The transport front fills in Name and Address when it makes the entry; the entry's label
/// (the first text label under it) shows the name.
class DeviceBt : public engine::Component {
public:
    std::string Address;
    std::string Name;

    void Start() override;
    /// Joins the device (bound to the entry's button).
    void ConnectToDevice();

    static void Register(engine::Registry& r);
};

}  // namespace holdout
