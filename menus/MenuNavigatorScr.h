#pragma once

#include "core/MenuNavigation.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Vector2.h"

#include <cstdint>

namespace ui {
class Button;
}

namespace holdout {

/// Works the buttons of a menu canvas with the keyboard and the gamepads, beside the pointer.
/// Any player's stick, d-pad or movement keys (W A S D, the arrow keys) move the focus to the
/// nearest clickable button that way (up and down a scrolled list, to the next row, scrolling it in); fire (Space, Enter, a pad's A) clicks the focused button;
/// the pause button (Escape, a pad's Start) clicks BackBt. The first key or pad press only shows
/// the focus, on FirstSelected, so a stray press changes nothing. Held directions repeat.
///
/// Sits on the canvas; the buttons are those under it, or, while a window (an object tagged
/// "Windows") is up on the canvas, those of the last such window only. FocusFrame, a frame on the canvas (its
/// direct child, drawn last), is laid over the focused button.
class MenuNavigatorScr : public engine::Component, public MenuNavigation {
public:
    /// Where the focus starts.
    engine::Ref<engine::GameObject> FirstSelected;
    /// The button the pause button presses (the way back); over a window, the window's child
    /// kWindowCancel when it has one.
    engine::Ref<engine::GameObject> BackBt;
    static constexpr const char* kWindowCancel = "CancelBt";
    /// The focus mark; hidden until the keys or a pad are used.
    engine::Ref<engine::GameObject> FocusFrame;
    /// Frames a held direction waits before it repeats, then frames between repeats.
    std::int32_t RepeatDelay = 24;
    std::int32_t RepeatInterval = 8;
    /// Canvas units the frame stands out round the focused button.
    float FrameMargin = 10;

    void Update() override;
    void LateUpdate() override;

    /// The focused button's object, or nullptr (nothing focused yet, or it has gone).
    engine::GameObject* focused() const;

    static void Register(engine::Registry& r);

private:
    struct Step {
        int x = 0, y = 0;
        bool operator==(const Step&) const = default;
    };

    Step ReadDirection() const;
    /// Whether the direction moves the focus this frame (at once, then by the repeat).
    bool Repeats(Step direction);
    /// Focus on a usable button: the present one, else FirstSelected, else the first one.
    void EnsureFocus();
    void Move(Step direction);
    /// Where the buttons are looked for: the last window up on the canvas, else the canvas.
    engine::GameObject& Scope() const;
    static bool Usable(const ui::Button* button);
    static engine::Vector2 Centre(const engine::GameObject& o);
    void Press(engine::GameObject* target) const;

    engine::Ref<ui::Button> focused_;
    /// The focused button when a window took the focus.
    engine::Ref<ui::Button> beforeWindow_;
    Step held_;
    std::int32_t heldFrames_ = 0;
    bool shown_ = false;
};

}  // namespace holdout
