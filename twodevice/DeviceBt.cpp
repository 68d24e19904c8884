#include "twodevice/DeviceBt.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "twodevice/GBtScr.h"

#include <spdlog/spdlog.h>

namespace holdout {

void DeviceBt::Start() {
    if (auto* label = gameObject().GetComponentInChildren<ui::Text>(true)) {
        // The name came from the other device: shown as it is, never read as markup.
        label->richText = false;
        label->text = Name;
    }
}

void DeviceBt::ConnectToDevice() {
    auto* front = GBtScr::Of(world());
    if (front == nullptr) {
        spdlog::error("DeviceBt: no transport front on \"GBtObj\"");
        return;
    }
    front->ConnectToDevice(Name, Address);
}

void DeviceBt::Register(engine::Registry& r) {
    r.Add<DeviceBt>("DeviceBt")
        .field("Address", &DeviceBt::Address)
        .field("Name", &DeviceBt::Name)
        .method("ConnectToDevice", &DeviceBt::ConnectToDevice);
}

}  // namespace holdout
