#pragma once

#include "platform/input/InputSource.h"
#include "platform/input/Key.h"
#include "platform/input/ValueSource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace input {

/// Input for tests and headless runs: values set now, or at given frames (the clock's frame count). Held values
/// stay until changed; a tap presses and releases within one frame.
class ScriptedInput : public InputSource {
public:
    // From the next poll on.
    void SetAxis(std::string name, float value) { values_.SetAxis(name, value); }
    void SetButton(std::string name, bool held) { values_.SetButton(name, held); }
    void SetKey(Key key, bool held) { values_.SetKey(key, held); }
    void TapButton(std::string name);
    void TapKey(Key key);

    // From the poll of frame `frame` on (or the next poll, when that frame has passed).
    void SetAxisAt(std::int64_t frame, std::string name, float value);
    void SetButtonAt(std::int64_t frame, std::string name, bool held);
    void SetKeyAt(std::int64_t frame, Key key, bool held);
    void TapButtonAt(std::int64_t frame, std::string name);
    void TapKeyAt(std::int64_t frame, Key key);

    /// Changes still waiting for their frame.
    std::size_t pendingCount() const { return pending_.size(); }

    void Write(InputFrame& out, std::int64_t frame) override;

private:
    struct Change {
        enum class Kind { Axis, Button, Key, TapButton, TapKey };
        std::int64_t frame = 0;
        Kind kind = Kind::Axis;
        std::string name;
        Key key = Key::Space;
        float value = 0;
        bool held = false;
    };
    void Schedule(Change change);
    void Apply(const Change& change);

    ValueSource values_;
    std::vector<std::string> tapButtons_;
    std::vector<Key> tapKeys_;
    std::vector<Change> pending_;  // by frame, then in the order given
};

}  // namespace input
