#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Keeps a log from being flooded: a line of one kind is written at most once per gap, and the
/// line that is written says how many of its kind were left out before it.
///
/// Time is whatever clock the caller keeps, in seconds (the world's clock, a steady clock).
class LogThrottle {
public:
    explicit LogThrottle(double gapSeconds = 1.0) : gap_(gapSeconds) {}

    /// Whether a line of `kind` may be written at `now`: then the number of lines of that kind
    /// left out since the last one written, else nullopt (and this one is counted as left out).
    std::optional<std::size_t> Allow(std::string_view kind, double now);
    /// Lines of `kind` left out so far and not yet told.
    std::size_t leftOut(std::string_view kind) const;

    /// " (N more left out)" for a count above zero, else "": the tail of a throttled line.
    static std::string Tail(std::size_t leftOut);

private:
    struct Entry {
        double last = 0;
        std::size_t leftOut = 0;
    };
    double gap_;
    std::map<std::string, Entry, std::less<>> kinds_;
};

}  // namespace engine
