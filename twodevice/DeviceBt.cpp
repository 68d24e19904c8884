/*
 * Shows one found device in the list and acts on a press. SetDevice stores the name and address
 * and refreshes the label through ShowName. ConnectToDevice reads the same two fields later, and
 * either hands them to the transport front or copies them into a keypad window that joins
 * afterwards.
 */
#include "twodevice/DeviceBt.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "toolkit/UniScrs.h"
#include "twodevice/GBtScr.h"
#include "twodevice/JoinCodePad.h"

#include <vector>

#include <spdlog/spdlog.h>

namespace holdout {

void DeviceBt::SetDevice(const std::string& name, const std::string& address) {
    Name = name;
    Address = address;
    ShowName();
}

void DeviceBt::ShowName() {
    if (auto* label = gameObject().GetComponentInChildren<ui::Text>(true)) {
        // The name came from the other device: shown as it is, never read as markup.
        label->richText = false;
        label->text = ShownName(Name);
    }
}

void DeviceBt::ConnectToDevice() {
    auto* front = GBtScr::Of(world());
    if (front == nullptr) {
        spdlog::error("DeviceBt: no transport front on \"GBtObj\"");
        return;
    }
    if (!PadObj) {
        front->ConnectToDevice(Name, Address);
        return;
    }
    if (engine::GameObject* pad = UniScrs::CreateUIObject(world(), PadObj, 0, 0, 0, 0, 0, 0, 0)) {
        // The pad gets its own copies of both strings, so it can still join after this entry has
        // been removed from the list.
        if (auto* keys = pad->GetComponent<JoinCodePad>()) {
            keys->Name = Name;
            keys->Address = Address;
        }
    }
}

std::string DeviceBt::ShownName(const std::string& name) {
    // Where each letter starts: every byte that is not a UTF-8 continuation byte.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A continuation byte has the form 10xxxxxx, so the mask leaves 0x80: of the two bytes C3
        // A9 only C3 starts a letter.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    if (starts.size() <= kShownLetters) return name;
    // A name of 30 letters is cut at starts[23], where the 24th letter begins: 23 letters stay and
    // the ellipsis makes 24.
    return name.substr(0, starts[kShownLetters - 1]) + "\u2026";
}

void DeviceBt::Register(engine::Registry& r) {
    r.Add<DeviceBt>("DeviceBt")
        .field("Address", &DeviceBt::Address)
        .field("Name", &DeviceBt::Name)
        .field("PadObj", &DeviceBt::PadObj)
        .method("ConnectToDevice", &DeviceBt::ConnectToDevice);
}

}  // namespace holdout
