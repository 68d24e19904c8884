/*
 * Collects a join code and starts the connection with it. The buttons and the keyboard both end in
 * Press, which changes typed_ and redraws the label through Show. "Ok" with a full code calls
 * Submit, which gives the code to the transport front, connects and removes the window.
 */
#include "twodevice/JoinCodePad.h"

#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "toolkit/UniScrs.h"
#include "twodevice/GBtScr.h"

#include <spdlog/spdlog.h>

#include <array>

namespace holdout {

namespace {

// The position is the digit: Update turns index 7 into "7", so the keys have to stay in this
// order.
constexpr std::array<input::Key, 10> kDigitKeys = {input::Key::Num0, input::Key::Num1, input::Key::Num2, input::Key::Num3,
                                                   input::Key::Num4, input::Key::Num5, input::Key::Num6, input::Key::Num7,
                                                   input::Key::Num8, input::Key::Num9};

}  // namespace

void JoinCodePad::Start() {
    if (!CodeTx) {
        if (engine::Transform* label = transform().Find("CodeTx")) CodeTx = &label->gameObject();
    }
    Show();
}

void JoinCodePad::Update() {
    auto* input = world().service<input::InputSystem>();
    if (input == nullptr) return;
    // The keyboard types the code (and moves no focus meanwhile); pads still work the buttons.
    input->HoldTyping();
    for (std::size_t d = 0; d < kDigitKeys.size(); ++d) {
        if (input->GetKeyDown(kDigitKeys[d])) Press(std::to_string(d));
    }
    if (input->GetKeyDown(input::Key::Backspace)) Press("Del");
    if (input->GetKeyDown(input::Key::Enter)) Press("Ok");
}

void JoinCodePad::Press(const std::string& key) {
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        // A fifth digit is ignored, so typed_ stays within kDigits and "Ok" can test for the exact
        // length.
        if (typed_.size() < kDigits) typed_ += key;
    } else if (key == "Del") {
        if (!typed_.empty()) typed_.pop_back();
    } else if (key == "Ok") {
        if (typed_.size() == kDigits) Submit();
        // An incomplete code changes nothing. After Submit the window may be on its way out, so
        // the label is not redrawn.
        return;
    } else if (key == "Cancel") {
        world().Destroy(&gameObject());
        return;
    } else {
        spdlog::warn("join code pad: no key '{}'", key);
    }
    Show();
}

std::string JoinCodePad::Shown() const {
    std::string out;
    for (std::size_t i = 0; i < kDigits; ++i) {
        if (i > 0) out += ' ';
        out += i < typed_.size() ? typed_[i] : '_';
    }
    return out;
}

void JoinCodePad::Show() {
    engine::GameObject* label = CodeTx.get();
    auto* text = label != nullptr ? label->GetComponent<ui::Text>() : nullptr;
    if (text != nullptr) text->text = Shown();
}

void JoinCodePad::Submit() {
    GBtScr* front = GBtScr::Of(world());
    if (front == nullptr) {
        spdlog::error("join code pad: no transport front on \"GBtObj\"");
        // The window stays open with the typed code, so "Ok" can be pressed again.
        return;
    }
    // Has to come before ConnectToDevice, because the code counts for the next attempt.
    front->SetJoinCode(typed_);
    if (LoaderObj) UniScrs::CreateUIObject(world(), LoaderObj, 0, 0, 0, 0, 0, 0, 0);
    front->ConnectToDevice(Name, Address);
    // Comes last, since Name and Address in the call above are this window's own fields.
    world().Destroy(&gameObject());
}

void JoinCodePad::Register(engine::Registry& r) {
    r.Add<JoinCodePad>("JoinCodePad")
        .field("Name", &JoinCodePad::Name)
        .field("Address", &JoinCodePad::Address)
        .field("LoaderObj", &JoinCodePad::LoaderObj)
        .field("CodeTx", &JoinCodePad::CodeTx)
        .method("Press", &JoinCodePad::Press);
}

}  // namespace holdout
