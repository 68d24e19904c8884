#pragma once

#include "platform/input/ButtonHints.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/Scancode.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace input {

/// The keyboard as the players' controls: key positions pressed and released (by the window, or a test) become
/// the virtual axes and buttons their bindings name, the fixed keys' buttons, and the keys the input layer knows.
/// Opposite keys of one axis cancel. A key pressed and released between two frames counts for one frame. While
/// a text field has the keyboard (InputFrame::typing) only the keys, the text and the pause button are reported.
class KeyboardInput final : public InputSource {
public:
    /// Reads the bindings anew every frame, so a change in the settings holds at once. Null: the defaults.
    explicit KeyboardInput(std::shared_ptr<const KeyBindings> bindings = nullptr);

    void Press(Scancode code);
    void Release(Scancode code);
    /// Lets go of every key (the window lost the focus).
    void ReleaseAll();
    /// Text the keyboard typed (UTF-8), reported with the next frame.
    void Type(std::string_view text) { text_ += text; }

    void Write(InputFrame& out, std::int64_t frame) override;

    /// From now on tells the hints which player pressed a key of theirs (the construction window's keys are
    /// player 1's).
    void ReportTo(std::shared_ptr<ButtonHints> hints) { hints_ = std::move(hints); }

private:
    std::shared_ptr<const KeyBindings> bindings_;
    std::shared_ptr<ButtonHints> hints_;
    std::set<Scancode> held_;     // down now
    std::set<Scancode> tapped_;   // went down since the last frame and are up again
    std::set<Scancode> pressed_;  // went down since the last frame
    std::string text_;            // typed since the last frame
};

}  // namespace input
