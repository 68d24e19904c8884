/*
 * Turns key and pad input into focus moves and clicks on the menu's buttons. Update reads one
 * direction, lets Repeats decide whether it counts this frame, brings the focus into the current
 * scope, and then moves it or clicks the focused button. Scope is worked out afresh on each call,
 * so a window that opens or closes redirects both the search for buttons and the back command.
 * LateUpdate lays the frame over the button that focused_ holds. Positions are read without
 * further checks, which works because focused_ is only ever set to a button that passed Usable.
 */
#include "menus/MenuNavigatorScr.h"

#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"

#include <cmath>
#include <limits>
#include <string>

namespace holdout {

namespace {

constexpr int kPlayers = 4;
/// Stick travel that counts as a direction.
constexpr float kThreshold = 0.5f;
/// How much a button off the line of the move counts against it, per unit it lies aside.
constexpr float kAsideWeight = 2.0f;

}  // namespace

void MenuNavigatorScr::Update() {
    const input::InputSystem* input = world().service<input::InputSystem>();
    if (input == nullptr) return;
    const Step direction = ReadDirection();
    // Runs before any of the returns below, because it counts the held frames and a released stick
    // has to clear them.
    const bool moves = Repeats(direction);
    // Enter presses too, whichever action it is bound to.
    bool fire = input->GetButtonDown("Submit");
    for (int n = 1; n <= kPlayers; ++n) fire = fire || input->GetButtonDown("Fire" + std::to_string(n));
    const bool back = input->GetButtonDown("Pause");
    // A window that opened or closed takes the focus along at once, so the frame shows what a
    // press would press.
    if (shown_) EnsureFocus();

    if (back) {
        // A window goes back by its own cancel button; the canvas by BackBt.
        engine::GameObject& scope = Scope();
        engine::Transform* cancel = &scope != &gameObject() ? scope.transform().Find(kWindowCancel) : nullptr;
        Press(cancel != nullptr ? &cancel->gameObject() : BackBt.get());
        // Back ends the frame's work: a direction or fire pressed in the same frame is dropped,
        // and the focus is not revealed.
        return;
    }
    if (!moves && !fire) return;
    if (!shown_) {
        shown_ = true;
        EnsureFocus();
        return;
    }
    EnsureFocus();
    // Moving comes first, so a fire press in the same frame clicks the newly focused button.
    if (moves) Move(direction);
    if (fire) Press(focused());
}

void MenuNavigatorScr::LateUpdate() {
    engine::GameObject* frame = FocusFrame.get();
    if (frame == nullptr) return;
    engine::GameObject* target = shown_ ? focused() : nullptr;
    const auto* rect = target != nullptr ? target->GetComponent<ui::RectTransform>() : nullptr;
    auto* frameRect = frame->GetComponent<ui::RectTransform>();
    const bool show = rect != nullptr && frameRect != nullptr && target->activeInHierarchy();
    if (frame->activeSelf() != show) frame->SetActive(show);
    if (!show) return;
    // Over a window that opened after it, too.
    frame->transform().SetAsLastSibling();
    // Corners 0 and 2 are used as opposite ones, so their differences give width and height. A
    // button of 200 by 80 with the default margin of 10 gets a frame of 220 by 100.
    const auto c = rect->CanvasCorners();
    frameRect->setAnchoredPosition(Centre(*target));
    frameRect->setSizeDelta({std::abs(c[2].x - c[0].x) + 2 * FrameMargin, std::abs(c[2].y - c[0].y) + 2 * FrameMargin});
}

engine::GameObject* MenuNavigatorScr::focused() const {
    const ui::Button* button = focused_.get();
    return button != nullptr ? &button->gameObject() : nullptr;
}

// Takes the one player whose larger axis is strongest instead of summing all four, so opposed
// sticks do not cancel out; on a tie the lower player number stays. The winner snaps to a single
// axis, horizontal when both are equal: (0.7, -0.6) gives {1, 0} and (0.2, -0.6) gives {0, -1}.
// The input service is not checked here, so Update must have found it first.
MenuNavigatorScr::Step MenuNavigatorScr::ReadDirection() const {
    const input::InputSystem* input = world().service<input::InputSystem>();
    float bestX = 0, bestY = 0;
    for (int n = 1; n <= kPlayers; ++n) {
        const float x = input->GetAxis("Horizontal" + std::to_string(n));
        const float y = input->GetAxis("Vertical" + std::to_string(n));
        if (std::max(std::abs(x), std::abs(y)) > std::max(std::abs(bestX), std::abs(bestY))) {
            bestX = x;
            bestY = y;
        }
    }
    if (std::max(std::abs(bestX), std::abs(bestY)) < kThreshold) return {};
    if (std::abs(bestX) >= std::abs(bestY)) return {bestX > 0 ? 1 : -1, 0};
    return {0, bestY > 0 ? 1 : -1};
}

// A new direction counts at once and restarts the count, also when the stick swings over without
// passing neutral. Held with the defaults 24 and 8, it counts on frame 0, then on frames 24, 32,
// 40 and so on.
bool MenuNavigatorScr::Repeats(Step direction) {
    if (direction == Step{}) {
        held_ = {};
        return false;
    }
    if (direction != held_) {
        held_ = direction;
        heldFrames_ = 0;
        return true;
    }
    ++heldFrames_;
    // Kept at 1 or more, since a remainder by zero is undefined.
    const std::int32_t interval = std::max(RepeatInterval, 1);
    return heldFrames_ >= RepeatDelay && (heldFrames_ - RepeatDelay) % interval == 0;
}

// The RectTransform is required because Centre dereferences it unchecked.
bool MenuNavigatorScr::Usable(const ui::Button* button) {
    return button != nullptr && button->interactable && button->gameObject().activeInHierarchy() &&
           button->gameObject().GetComponent<ui::RectTransform>() != nullptr;
}

engine::Vector2 MenuNavigatorScr::Centre(const engine::GameObject& o) {
    const auto c = o.GetComponent<ui::RectTransform>()->CanvasCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// Active windows that are not under this canvas are passed over; of several that are, the last in
// the search's order wins.
engine::GameObject& MenuNavigatorScr::Scope() const {
    engine::GameObject* window = nullptr;
    for (engine::GameObject* o : world().FindGameObjectsWithTag("Windows")) {
        if (o->activeInHierarchy() && o->transform().IsChildOf(transform())) window = o;
    }
    return window != nullptr ? *window : gameObject();
}

// A focus that is still active and in scope is left alone even if its button is no longer
// clickable: Press ignores it, and Move can still start from it.
void MenuNavigatorScr::EnsureFocus() {
    const engine::GameObject& scopeObject = Scope();
    const engine::Transform& scope = scopeObject.transform();
    if (const ui::Button* now = focused_.get();
        now != nullptr && now->gameObject().activeInHierarchy() && now->transform().IsChildOf(scope)) {
        return;
    }
    // Back from a window: to the button that had the focus when it opened, while it can be pressed.
    if (ui::Button* before = beforeWindow_.get(); &scopeObject == &gameObject() && Usable(before)) {
        focused_ = before;
        beforeWindow_ = nullptr;
        return;
    }
    // Remembered before the focus is replaced below. An empty focus does not overwrite it, so a
    // window without usable buttons keeps the way back.
    if (&scopeObject != &gameObject() && focused_) beforeWindow_ = focused_;
    engine::GameObject* first = FirstSelected.get();
    if (auto* button = first != nullptr ? first->GetComponent<ui::Button>() : nullptr;
        Usable(button) && first->transform().IsChildOf(scope)) {
        focused_ = button;
        return;
    }
    // Cleared first, so that with no usable button in scope the frame hides and fire does nothing.
    focused_ = nullptr;
    for (ui::Button* button : Scope().GetComponentsInChildren<ui::Button>(false)) {
        if (Usable(button)) {
            focused_ = button;
            return;
        }
    }
}

void MenuNavigatorScr::Move(Step direction) {
    const engine::GameObject* from = focused();
    if (from == nullptr) return;
    if (direction.x == 0) {
        // Up and down a scrolled list go row by row, bringing the next one into view.
        if (ui::ScrollList* list = ui::ScrollList::Of(*from)) {
            // Up is +1 in the direction but -1 for the list, hence the sign. Without a usable
            // neighbour the search by position below takes over.
            engine::GameObject* next = list->Neighbour(*from, -direction.y);
            if (auto* button = next != nullptr ? next->GetComponent<ui::Button>() : nullptr; Usable(button)) {
                focused_ = button;
                return;
            }
        }
    }
    const engine::Vector2 origin = Centre(*from);
    const engine::Vector2 way{static_cast<float>(direction.x), static_cast<float>(direction.y)};
    ui::Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (ui::Button* button : Scope().GetComponentsInChildren<ui::Button>(false)) {
        if (&button->gameObject() == from || !Usable(button)) continue;
        const engine::Vector2 c = Centre(button->gameObject());
        const float dx = c.x - origin.x, dy = c.y - origin.y;
        // The way is a unit step on one axis, so this is the distance in that direction, negative
        // for buttons behind.
        const float along = dx * way.x + dy * way.y;
        if (along <= 1) continue;  // not that way
        const float aside = std::abs(dx * way.y - dy * way.x);
        // Lower is better. Moving right from (0, 0), a button at (150, 0) scores 150 and beats the
        // nearer one at (100, 40), which scores 100 + 2 * 40 = 180.
        const float score = along + kAsideWeight * aside;
        if (score < bestScore) {
            bestScore = score;
            best = button;
        }
    }
    // With no candidate the focus stays where it is; this search does not wrap round.
    if (best != nullptr) focused_ = best;
}

void MenuNavigatorScr::Press(engine::GameObject* target) const {
    auto* button = target != nullptr && target->activeInHierarchy() ? target->GetComponent<ui::Button>() : nullptr;
    // The pointer's rule: a button that is not clickable ignores the press.
    if (button != nullptr && button->interactable) button->Click();
}

void MenuNavigatorScr::Register(engine::Registry& r) {
    r.Add<MenuNavigatorScr>("MenuNavigatorScr")
        .field("FirstSelected", &MenuNavigatorScr::FirstSelected)
        .field("BackBt", &MenuNavigatorScr::BackBt)
        .field("FocusFrame", &MenuNavigatorScr::FocusFrame)
        .field("RepeatDelay", &MenuNavigatorScr::RepeatDelay)
        .field("RepeatInterval", &MenuNavigatorScr::RepeatInterval)
        .field("FrameMargin", &MenuNavigatorScr::FrameMargin);
}

}  // namespace holdout
