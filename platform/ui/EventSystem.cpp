/*
 * Turns raw pointer input into calls on interface elements. A press is matched to the topmost
 * graphic under it and then to the nearest enabled PointerTarget on or above that graphic, and
 * this pairing is kept in presses_ by pointer id until the release or cancel. Moves and releases
 * go to the stored target, wherever the pointer is by then. Input passes through Apply, which
 * tells the observer before it acts. Handlers can disable targets, so a press is checked with Live
 * before its target is called.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace ui {

std::shared_ptr<EventSystem> EventSystem::Install(engine::World& world) {
    auto events = std::make_shared<EventSystem>(world);
    world.SetService(events);
    return events;
}

std::optional<EventSystem::Hit> EventSystem::Raycast(engine::Vector2 screen) {
    std::vector<Canvas*> canvases = Canvas::Roots(world_);
    // World canvases take no pointer input.
    std::erase_if(canvases, [](const Canvas* c) { return c->worldSpace; });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const engine::Vector2 screenSize = Screen::SizeOf(world_);
    // Both loops run against the drawing order, so what is drawn last, on top, is tested first.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        Canvas& canvas = **c;
        // The hit test reads element rectangles, so they have to be up to date.
        canvas.Layout();
        const engine::Vector2 point = canvas.ScreenToCanvas(screen, screenSize);
        const std::vector<engine::GameObject*> order = canvas.DrawOrder();
        for (auto o = order.rbegin(); o != order.rend(); ++o) {
            const RectTransform* rt = (*o)->GetComponent<RectTransform>();
            if (rt == nullptr) continue;
            for (Graphic* g : (*o)->GetComponents<Graphic>()) {
                // A graphic that is no raycast target lets the pointer through to what lies behind
                // it.
                if (!g->raycastTarget || !g->enabled()) continue;
                auto local = rt->CanvasToLocal(point);
                // The first hit ends the search even if nothing handles it, so a plain panel
                // blocks the buttons behind it.
                if (local && rt->rect().Contains(*local)) return Hit{g, &canvas, point};
            }
        }
    }
    return std::nullopt;
}

PointerTarget* EventSystem::HandlerFor(const Hit& hit) {
    // The walk includes the canvas's own object and ends before its parent. For a canvas at the
    // top of the tree this is null, and the walk ends there too.
    const engine::Transform* stop = hit.canvas->transform().parent();
    for (const engine::Transform* t = &hit.graphic->transform(); t != stop && t != nullptr; t = t->parent()) {
        for (PointerTarget* p : t->gameObject().GetComponents<PointerTarget>()) {
            if (p->isActiveAndEnabled()) return p;
        }
    }
    return nullptr;
}

// A press can outlast its target. One that is gone, disabled or inactive gets no more calls,
// though its entry stays in presses_ until the release or cancel.
bool EventSystem::Live(const Press& press) {
    const PointerTarget* t = press.target.get();
    return t != nullptr && t->isActiveAndEnabled();
}

PointerEvent EventSystem::EventFor(int pointerId, engine::Vector2 screen, const Press& press) const {
    PointerEvent e;
    e.pointerId = pointerId;
    e.screenPosition = screen;
    e.pressCanvasPosition = press.pressCanvasPoint;
    e.canvas = press.canvas.get();
    // Without a canvas there is no scale to apply, and the position stays in pixels.
    e.canvasPosition = e.canvas != nullptr ? e.canvas->ScreenToCanvas(screen, Screen::SizeOf(world_)) : screen;
    return e;
}

void EventSystem::PointerDown(int pointerId, engine::Vector2 screen) {
    // Muting is checked in these entry points and not in Apply, so calls handed straight to Apply
    // still take effect while muted.
    if (!muted_) Apply({PointerCall::Kind::Down, pointerId, screen});
}

void EventSystem::PointerMove(int pointerId, engine::Vector2 screen) {
    if (!muted_) Apply({PointerCall::Kind::Move, pointerId, screen});
}

void EventSystem::PointerUp(int pointerId, engine::Vector2 screen) {
    if (!muted_) Apply({PointerCall::Kind::Up, pointerId, screen});
}

void EventSystem::PointerCancel(int pointerId) {
    if (!muted_) Apply({PointerCall::Kind::Cancel, pointerId, {}});
}

// The observer hears of a call before any handler runs. A Down is reported even if it hits
// nothing.
void EventSystem::Apply(const PointerCall& call) {
    // A move, release or cancel of a pointer that holds nothing changes nothing: not worth a record.
    if (observer_ && (call.kind == PointerCall::Kind::Down || presses_.count(call.pointerId))) observer_(call);
    switch (call.kind) {
        case PointerCall::Kind::Down: Down(call.pointerId, call.screen); break;
        case PointerCall::Kind::Move: Move(call.pointerId, call.screen); break;
        case PointerCall::Kind::Up: Up(call.pointerId, call.screen); break;
        case PointerCall::Kind::Cancel: Cancel(call.pointerId); break;
    }
}

void EventSystem::Down(int pointerId, engine::Vector2 screen) {
    // Cancels directly rather than through Apply: the observer gets just the Down, and applying
    // that Down again repeats the cancel by itself.
    if (presses_.count(pointerId)) Cancel(pointerId);  // its release was missed
    // Counted before the hit test, so finger presses on the interface count too, while the mouse
    // count below takes only presses that hit no graphic.
    if (pointerId != kMousePointer) ++fingerPresses_;
    auto hit = Raycast(screen);
    if (!hit && pointerId == kMousePointer) ++fieldMousePresses_;
    if (!hit) return;
    PointerTarget* target = HandlerFor(*hit);
    if (target == nullptr) return;
    const Press press{target, hit->canvas, hit->canvasPoint, screen, screen};
    // Stored before the handler runs, so pressTarget already answers for this pointer inside it.
    // The handler's event is made from the local copy.
    presses_[pointerId] = press;
    target->OnPointerDown(EventFor(pointerId, screen, press));
}

bool EventSystem::FingerHeld() const {
    for (const auto& [id, press] : presses_) {
        // An entry whose target is no longer live does not count as held.
        if (id != kMousePointer && Live(press)) return true;
    }
    return false;
}

void EventSystem::Move(int pointerId, engine::Vector2 screen) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end() || !Live(it->second)) return;
    it->second.lastScreen = screen;
    HandOverDrag(pointerId, it->second, screen);
    // Copied after the hand-over, so the drag goes to the new target if there is one. Live is
    // asked again because the hand-over runs handlers.
    const Press press = it->second;
    if (Live(press)) press.target->OnDrag(EventFor(pointerId, screen, press));
}

void EventSystem::HandOverDrag(int pointerId, Press& press, engine::Vector2 screen) {
    PointerTarget* now = press.target.get();
    const engine::Vector2 moved = screen - press.pressScreen;
    // Compares squared lengths, which needs no root: a move of (3, 4) counts as 25. A target that
    // takes drags itself keeps the press.
    if (now->TakesDrag() || moved.x * moved.x + moved.y * moved.y < kDragPixels * kDragPixels) return;
    const Canvas* canvas = press.canvas.get();
    const engine::Transform* stop = canvas != nullptr ? canvas->transform().parent() : nullptr;
    // Starts above the current target, so the nearest enabled ancestor that takes drags gets the
    // press.
    for (const engine::Transform* t = now->transform().parent(); t != stop && t != nullptr; t = t->parent()) {
        for (PointerTarget* p : t->gameObject().GetComponents<PointerTarget>()) {
            if (!p->isActiveAndEnabled() || !p->TakesDrag()) continue;
            // The first element lets go without a click; the list gets the press from where it began.
            now->OnPointerUp(EventFor(pointerId, screen, press));
            // Up compares the handler under the pointer with this target, so the first element can
            // no longer be clicked by this press.
            press.target = p;
            Press begun = press;
            begun.lastScreen = press.pressScreen;
            // Move sends the current position right after this. Pressed at y 100 and now at y 130,
            // the new target sees a press at 100 and then a drag to 130, and loses none of the
            // distance.
            p->OnPointerDown(EventFor(pointerId, press.pressScreen, begun));
            return;
        }
    }
}

bool EventSystem::Scroll(engine::Vector2 screen, float steps) {
    if (muted_) return false;  // a replay drives the interface: the viewer's wheel moves nothing (a level has no list)
    auto hit = Raycast(screen);
    if (!hit) return false;
    const engine::Transform* stop = hit->canvas->transform().parent();
    // Not a real press and never stored; it only carries the canvas and point that EventFor needs.
    Press at{nullptr, hit->canvas, hit->canvasPoint, screen, screen};
    const PointerEvent e = EventFor(kMousePointer, screen, at);
    for (const engine::Transform* t = &hit->graphic->transform(); t != stop && t != nullptr; t = t->parent()) {
        for (PointerTarget* p : t->gameObject().GetComponents<PointerTarget>()) {
            // Goes outward until a target returns true, so an inner element that does not use the
            // wheel passes it on to its ancestors.
            if (p->isActiveAndEnabled() && p->OnScroll(e, steps)) return true;
        }
    }
    return false;
}

void EventSystem::Up(int pointerId, engine::Vector2 screen) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    const Press press = it->second;
    // Removed before the handlers run, so they find the pointer no longer held. The copy above
    // keeps the press usable.
    presses_.erase(it);
    if (!Live(press)) return;
    const PointerEvent e = EventFor(pointerId, screen, press);
    press.target->OnPointerUp(e);
    // The pointer-up handler may have disabled the target, and then no click follows.
    if (!Live(press)) return;
    auto hit = Raycast(screen);
    // A click needs the release to resolve to the same target, not the same graphic: pressing a
    // button's label and releasing on its background still counts.
    if (hit && HandlerFor(*hit) == press.target.get()) press.target->OnPointerClick(e);
}

void EventSystem::Cancel(int pointerId) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    const Press press = it->second;
    presses_.erase(it);
    // The target is let go without a click, at the last position a Move recorded, or at the press
    // point if there was none.
    if (Live(press)) press.target->OnPointerUp(EventFor(pointerId, press.lastScreen, press));
}

// Goes through Apply so that the observer hears of each cancel. Cancel erases the entry before it
// calls the target, which is what brings the loop to its end.
void EventSystem::CancelAll() {
    if (muted_) return;  // the presses are the replay's
    while (!presses_.empty()) Apply({PointerCall::Kind::Cancel, presses_.begin()->first, {}});
}

// Finds graphics that nothing handles as well, unlike TargetAt. Both lay out canvases on the way.
engine::GameObject* EventSystem::RaycastAt(engine::Vector2 screen) {
    auto hit = Raycast(screen);
    return hit ? &hit->graphic->gameObject() : nullptr;
}

PointerTarget* EventSystem::TargetAt(engine::Vector2 screen) {
    auto hit = Raycast(screen);
    return hit ? HandlerFor(*hit) : nullptr;
}

PointerTarget* EventSystem::pressTarget(int pointerId) const {
    auto it = presses_.find(pointerId);
    // Null both when the pointer holds nothing and when the target it held is gone.
    return it != presses_.end() ? it->second.target.get() : nullptr;
}

}  // namespace ui
