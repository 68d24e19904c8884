#pragma once

#include "platform/engine/LogThrottle.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace holdout {

/// What one device keeps about the messages of the other, so that a peer that floods cannot flood
/// this device's log or level: warnings of one kind are logged at most once a second (telling how
/// many were left out), and at most one placement a second is built.
///
/// Time is the world clock's, in seconds.
class PeerGuard {
public:
    static constexpr double kPlacementGap = 1.0;

    /// Counts a dropped message of `kind` and logs `text` unless one of its kind was logged less
    /// than a second ago.
    void Warn(double now, std::string_view kind, const std::string& text);
    /// Whether a placement may be built now; true at most once per kPlacementGap.
    bool TakePlacement(double now);
    /// Warnings of `kind` counted so far, logged or not.
    std::size_t count(std::string_view kind) const;

private:
    engine::LogThrottle log_;
    std::map<std::string, std::size_t, std::less<>> counts_;
    double lastPlacement_ = 0;
    bool placed_ = false;
};

}  // namespace holdout
