#pragma once

#include "platform/input/InputSource.h"
#include "platform/input/Key.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace input {

/// An input source whose axes, buttons and keys are set from code and held until changed (an on-screen widget,
/// the held part of a script).
class ValueSource : public InputSource {
public:
    /// 0 removes the axis.
    void SetAxis(std::string_view name, float value);
    float axis(std::string_view name) const;
    void SetButton(std::string_view name, bool held);
    void SetKey(Key key, bool held);
    /// Lets go of everything.
    void Clear();

    void Write(InputFrame& out, std::int64_t frame) override;

private:
    std::map<std::string, float, std::less<>> axes_;
    std::set<std::string, std::less<>> buttons_;
    std::set<Key> keys_;
};

}  // namespace input
