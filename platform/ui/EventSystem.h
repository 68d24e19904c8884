#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/PointerTarget.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace ui {

class Canvas;
class Graphic;

/// Routes the pointers (mouse and fingers, told apart by id) to the interface of the screen canvases. A press goes
/// to the topmost raycast target under it (top canvas first; inside a canvas later siblings and children over
/// parents), and from there to the nearest pointer target on or above that element; an element that catches the
/// pointer but takes no part blocks it. The pressed element keeps the pointer until it is released: it gets the
/// moves (drags) and the release wherever they happen, and a click when the release is over it again. A press
/// that moves more than kDragPixels goes over to the nearest element above it that takes drags, if any: the
/// first element is released without a click. The wheel goes to the element under the pointer, or the nearest
/// above it that takes it. Positions are window pixels, origin top-left, y down. The front end calls these as
/// the events come.
class EventSystem {
public:
    explicit EventSystem(engine::World& world) : world_(world) {}
    /// Makes one, keeps it as the world's service and returns it.
    static std::shared_ptr<EventSystem> Install(engine::World& world);

    /// The id the front end gives the mouse; fingers use their own numbers.
    static constexpr int kMousePointer = -1;
    /// How far a press moves, in window pixels, before it is a drag.
    static constexpr float kDragPixels = 12;

    void PointerDown(int pointerId, engine::Vector2 screen);
    void PointerMove(int pointerId, engine::Vector2 screen);
    void PointerUp(int pointerId, engine::Vector2 screen);
    /// Ends a press without a click (a cancelled touch, the window losing focus).
    void PointerCancel(int pointerId);
    void CancelAll();
    /// The wheel at a point, by notches (positive: towards the user); whether an element took it.
    bool Scroll(engine::Vector2 screen, float steps);

    /// Finger presses so far (anywhere, on the interface or not), for interfaces that follow the device in use.
    std::int64_t fingerPresses() const { return fingerPresses_; }
    /// Mouse presses so far on the field: on no element of the interface.
    std::int64_t fieldMousePresses() const { return fieldMousePresses_; }
    /// A finger holds an element now.
    bool FingerHeld() const;

    /// One pointer call as it reached the interface: what a replay records and plays back.
    struct PointerCall {
        enum class Kind : std::uint8_t { Down, Move, Up, Cancel };
        Kind kind = Kind::Down;
        int pointerId = kMousePointer;
        engine::Vector2 screen;
        bool operator==(const PointerCall&) const = default;
    };
    /// Sees every call that can change the interface (moves and releases only of held pointers).
    void SetObserver(std::function<void(const PointerCall&)> observer) { observer_ = std::move(observer); }
    /// While muted the front end's calls above are dropped (a replay drives the interface); Apply still acts.
    void SetMuted(bool muted) { muted_ = muted; }
    void Apply(const PointerCall& call);

    /// The object of the topmost raycast target under the point, or nullptr.
    engine::GameObject* RaycastAt(engine::Vector2 screen);
    /// The element a press at the point would go to, or nullptr.
    PointerTarget* TargetAt(engine::Vector2 screen);
    /// The element holding a pointer's press, or nullptr.
    PointerTarget* pressTarget(int pointerId) const;

private:
    struct Hit {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        engine::Vector2 canvasPoint;
    };
    struct Press {
        engine::Ref<PointerTarget> target;
        engine::Ref<Canvas> canvas;
        engine::Vector2 pressCanvasPoint;
        engine::Vector2 lastScreen;
        engine::Vector2 pressScreen;
    };

    std::optional<Hit> Raycast(engine::Vector2 screen);
    static PointerTarget* HandlerFor(const Hit& hit);
    PointerEvent EventFor(int pointerId, engine::Vector2 screen, const Press& press) const;
    static bool Live(const Press& press);
    /// Hands the press over to an element above its target that takes drags, once it moved far enough.
    void HandOverDrag(int pointerId, Press& press, engine::Vector2 screen);

    engine::World& world_;
    void Down(int pointerId, engine::Vector2 screen);
    void Move(int pointerId, engine::Vector2 screen);
    void Up(int pointerId, engine::Vector2 screen);
    void Cancel(int pointerId);

    std::map<int, Press> presses_;
    std::int64_t fingerPresses_ = 0;
    std::int64_t fieldMousePresses_ = 0;
    std::function<void(const PointerCall&)> observer_;
    bool muted_ = false;
};

}  // namespace ui
