/*
 * Plays scripted input into frames. Changes for later frames wait in a list sorted by frame; Write
 * applies those that are due, then reports the held values and the taps. Immediate and scheduled
 * taps share the same lists, which are emptied after each report.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/input/InputFrame.h"

#include <algorithm>

namespace input {

void ScriptedInput::TapButton(std::string name) { tapButtons_.push_back(std::move(name)); }

void ScriptedInput::TapKey(Key key) { tapKeys_.push_back(key); }

void ScriptedInput::SetAxisAt(std::int64_t frame, std::string name, float value) {
    Schedule({frame, Change::Kind::Axis, std::move(name), Key::Space, value, false});
}

void ScriptedInput::SetButtonAt(std::int64_t frame, std::string name, bool held) {
    Schedule({frame, Change::Kind::Button, std::move(name), Key::Space, 0, held});
}

void ScriptedInput::SetKeyAt(std::int64_t frame, Key key, bool held) {
    Schedule({frame, Change::Kind::Key, {}, key, 0, held});
}

void ScriptedInput::TapButtonAt(std::int64_t frame, std::string name) {
    Schedule({frame, Change::Kind::TapButton, std::move(name), Key::Space, 0, false});
}

void ScriptedInput::TapKeyAt(std::int64_t frame, Key key) { Schedule({frame, Change::Kind::TapKey, {}, key, 0, false}); }

void ScriptedInput::Schedule(Change change) {
    // upper_bound finds the place behind entries of the same frame: with 3, 5, 5 waiting, a new 5
    // goes last. So of two changes to one axis in one frame, the later call wins.
    auto pos = std::upper_bound(pending_.begin(), pending_.end(), change.frame,
                                [](std::int64_t f, const Change& c) { return f < c.frame; });
    pending_.insert(pos, std::move(change));
}

void ScriptedInput::Apply(const Change& c) {
    switch (c.kind) {
        case Change::Kind::Axis: values_.SetAxis(c.name, c.value); break;
        case Change::Kind::Button: values_.SetButton(c.name, c.held); break;
        case Change::Kind::Key: values_.SetKey(c.key, c.held); break;
        case Change::Kind::TapButton: tapButtons_.push_back(c.name); break;
        case Change::Kind::TapKey: tapKeys_.push_back(c.key); break;
    }
}

void ScriptedInput::Write(InputFrame& out, std::int64_t frame) {
    // Counts the due changes at the front of the list; an entry whose frame has passed is applied
    // as well. Erasing waits until the loop ends, so the indexes stay valid.
    std::size_t due = 0;
    while (due < pending_.size() && pending_[due].frame <= frame) Apply(pending_[due++]);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
    values_.Write(out, frame);
    for (const auto& name : tapButtons_) out.TapButton(name);
    for (Key k : tapKeys_) out.TapKey(k);
    tapButtons_.clear();
    tapKeys_.clear();
}

}  // namespace input
