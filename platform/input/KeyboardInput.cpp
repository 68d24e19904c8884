/*
 * Collects key events between frames and turns them into one frame's report. Press, Release and
 * ReleaseAll edit sets of scancodes; Write looks the bound and fixed keys up in those sets, then
 * empties the per-frame ones, while held keys carry over.
 */
#include "platform/input/KeyboardInput.h"

#include "platform/input/InputFrame.h"

namespace input {

namespace {

constexpr std::string_view kPauseButton = "Pause";

}  // namespace

KeyboardInput::KeyboardInput(std::shared_ptr<const KeyBindings> bindings)
    : bindings_(bindings != nullptr ? std::move(bindings) : std::make_shared<const KeyBindings>()) {}

void KeyboardInput::Press(Scancode code) {
    held_.insert(code);
    pressed_.insert(code);
    if (hints_ == nullptr) return;
    if (auto slot = bindings_->SlotOf(code)) {
        hints_->Used(slot->player, ButtonHints::Device::Keyboard);
        return;
    }
    for (const KeyBindings::FixedKey& k : KeyBindings::FixedKeys()) {
        // Escape and Enter belong to every player; the rest work player 1's construction window.
        if (k.code == code && k.button != "Pause" && k.button != "Submit") hints_->Used(1, ButtonHints::Device::Keyboard);
    }
}

void KeyboardInput::Release(Scancode code) {
    held_.erase(code);
    // Only a key that went down since the last Write leaves a tap; one held from an earlier frame
    // was already reported, so it just ends.
    if (pressed_.count(code)) tapped_.insert(code);
}

// Taps not yet written are dropped too, but typed text stays for the next Write.
void KeyboardInput::ReleaseAll() {
    held_.clear();
    pressed_.clear();
    tapped_.clear();
}

void KeyboardInput::Write(InputFrame& out, std::int64_t) {
    auto report = [&](Scancode code, const VirtualControl& control) {
        if (control.isAxis) {
            if (held_.count(code) || tapped_.count(code)) out.AddAxis(control.name, control.value);
        } else if (held_.count(code)) {
            out.HoldButton(control.name);
        } else if (tapped_.count(code)) {
            out.TapButton(control.name);
        }
    };
    if (!out.typing()) {
        for (int player = 1; player <= kKeyboardPlayers; ++player) {
            for (PlayerAction action : AllPlayerActions()) report(bindings_->key(player, action), ControlOf(action, player));
        }
    }
    for (const KeyBindings::FixedKey& k : KeyBindings::FixedKeys()) {
        // A text field keeps only the way out.
        if (!out.typing() || k.button == kPauseButton) report(k.code, VirtualControl{std::string(k.button), false, 0});
    }
    for (Scancode code : held_) {
        if (auto key = KeyOfScancode(code)) out.HoldKey(*key);
    }
    for (Scancode code : tapped_) {
        // A key tapped and then pressed again sits in both sets, and the loop above has already
        // reported it as held.
        if (auto key = KeyOfScancode(code); key && !held_.count(code)) out.TapKey(*key);
    }
    for (Scancode code : pressed_) out.PressScancode(code);
    out.AddText(text_);
    text_.clear();
    // These must be emptied after all the reads above, or a tap would repeat in the next frame.
    tapped_.clear();
    pressed_.clear();
}

}  // namespace input
