/*
 * Gathers what the sources report into one InputFrame per poll and turns it into the state the
 * getters read until the next poll. Poll runs the sources or the override, shows the raw frame to
 * the tap, clamps the axes and has Advance derive presses and releases from the previous held set.
 * With an override, the sources feed a separate viewer state instead.
 */
#include "platform/input/InputSystem.h"

#include "platform/engine/World.h"
#include "platform/input/InputFrame.h"

#include <algorithm>

namespace input {

namespace {

/// Moves `states` on by one frame: `held` and `tapped` are what the sources report now.
template <class Name, class States>
void Advance(States& states, const std::set<Name, std::less<>>& held, const std::set<Name, std::less<>>& tapped) {
    states.down.clear();
    states.up.clear();
    for (const Name& n : held) {
        if (!states.held.count(n)) states.down.insert(n);
    }
    for (const Name& n : states.held) {
        if (!held.count(n)) states.up.insert(n);
    }
    // A tap went down and up between two polls.
    for (const Name& n : tapped) {
        // A tapped name counts as pressed even if it was held before. If it is not held now, it is
        // down and up in the same frame and never shows as held.
        states.down.insert(n);
        if (!held.count(n)) states.up.insert(n);
    }
    // Has to come last: the loops above compare against the previous frame's held set.
    states.held = held;
}

}  // namespace

std::shared_ptr<InputSystem> InputSystem::Install(engine::World& world) {
    auto system = std::make_shared<InputSystem>();
    world.SetService(system);
    world.AddSystem(system);
    return system;
}

void InputSystem::AddSource(std::shared_ptr<InputSource> source) {
    // A source added twice would count double in the axis sums.
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) {
        sources_.push_back(std::move(source));
    }
}

void InputSystem::RemoveSource(const InputSource* source) {
    std::erase_if(sources_, [source](const auto& s) { return s.get() == source; });
}

void InputSystem::Poll(std::int64_t frame) {
    // Each request lasts for one poll. It is taken over before the sources write, since the frame
    // tells them whether a text field has the keyboard.
    typing_ = typingAsked_;
    typingAsked_ = false;
    InputFrame f(typing_);
    if (override_) {
        PollViewer(frame);
        override_->Write(f, frame);
    } else {
        for (const auto& s : sources_) s->Write(f, frame);
    }
    if (tap_) tap_(f);
    text_ = f.text();
    axes_.clear();
    for (const auto& [name, value] : f.axes()) {
        // Clamping follows the summing, so 0.7 and 0.6 give 1, while 1, 1 and -1 also give 1
        // rather than 0.
        const float v = std::clamp(value, -1.0f, 1.0f);
        // Zero axes are left out; GetAxis returns 0 for a missing name anyway.
        if (v != 0) axes_.emplace(name, v);
    }
    Advance(buttons_, f.heldButtons(), f.tappedButtons());
    Advance(keys_, f.heldKeys(), f.tappedKeys());
    scancodesDown_ = f.pressedScancodes();
}

void InputSystem::PollViewer(std::int64_t frame) {
    // This frame is never marked as typing, and its axes and text are not used.
    InputFrame viewer;
    for (const auto& s : sources_) s->Write(viewer, frame);
    Advance(viewerButtons_, viewer.heldButtons(), viewer.tappedButtons());
    Advance(viewerKeys_, viewer.heldKeys(), viewer.tappedKeys());
}

void InputSystem::PollInput(engine::World& world) { Poll(world.clock().frameCount()); }

float InputSystem::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it != axes_.end() ? it->second : 0.0f;
}

bool InputSystem::GetButton(std::string_view name) const { return Has(buttons_.held, name); }
bool InputSystem::GetButtonDown(std::string_view name) const { return Has(buttons_.down, name); }
bool InputSystem::GetButtonUp(std::string_view name) const { return Has(buttons_.up, name); }
bool InputSystem::GetKey(Key key) const { return Has(keys_.held, key); }
bool InputSystem::GetKeyDown(Key key) const { return Has(keys_.down, key); }
bool InputSystem::GetKeyUp(Key key) const { return Has(keys_.up, key); }

bool InputSystem::GetKeyDown(std::string_view keyName) const {
    auto key = KeyFromName(keyName);
    return key && GetKeyDown(*key);
}

}  // namespace input
