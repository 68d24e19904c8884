#pragma once

#include "platform/input/Key.h"
#include "platform/input/Scancode.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace input {

/// What the input sources report for one frame: axis contributions (summed), buttons and keys held now, and
/// buttons and keys that went down and up again since the last frame (a quick tap between two polls), and the
/// text typed. While `typing` a text field has the keyboard: the keyboard reports keys and text, not controls.
class InputFrame {
public:
    explicit InputFrame(bool typing = false) : typing_(typing) {}
    bool typing() const { return typing_; }
    /// Text typed since the last frame (UTF-8).
    void AddText(std::string_view text) { text_ += text; }
    const std::string& text() const { return text_; }

    /// Adds to the axis; values that are not numbers are dropped.
    void AddAxis(std::string_view name, float value);
    void HoldButton(std::string_view name) { heldButtons_.emplace(name); }
    void TapButton(std::string_view name) { tappedButtons_.emplace(name); }
    void HoldKey(Key key) { heldKeys_.insert(key); }
    void TapKey(Key key) { tappedKeys_.insert(key); }
    /// A key position that went down since the last frame (what a choice of key waits for).
    void PressScancode(Scancode code) { pressedScancodes_.push_back(code); }

    /// Raw sums, not yet clamped.
    const std::map<std::string, float, std::less<>>& axes() const { return axes_; }
    const std::set<std::string, std::less<>>& heldButtons() const { return heldButtons_; }
    const std::set<std::string, std::less<>>& tappedButtons() const { return tappedButtons_; }
    const std::set<Key, std::less<>>& heldKeys() const { return heldKeys_; }
    const std::set<Key, std::less<>>& tappedKeys() const { return tappedKeys_; }
    const std::vector<Scancode>& pressedScancodes() const { return pressedScancodes_; }

private:
    std::map<std::string, float, std::less<>> axes_;
    std::set<std::string, std::less<>> heldButtons_, tappedButtons_;
    std::set<Key, std::less<>> heldKeys_, tappedKeys_;
    std::vector<Scancode> pressedScancodes_;
    bool typing_ = false;
    std::string text_;
};

}  // namespace input
