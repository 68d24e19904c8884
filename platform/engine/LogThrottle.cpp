/*
 * Keeps, for each kind, the time of the last line let through and the number held back since.
 * Allow either adds to that number or hands it over and starts again from zero.
 */
#include "platform/engine/LogThrottle.h"

namespace engine {

std::optional<std::size_t> LogThrottle::Allow(std::string_view kind, double now) {
    auto found = kinds_.find(kind);
    if (found == kinds_.end()) {
        kinds_.emplace(std::string(kind), Entry{now, 0});
        return std::size_t{0};
    }
    Entry& e = found->second;
    // Measured from the last line written: with a gap of 1.0 and a line at 5.0, calls at 5.2 and
    // 5.9 are counted and one at 6.0 returns 2.
    if (now - e.last < gap_) {
        ++e.leftOut;
        return std::nullopt;
    }
    const std::size_t left = e.leftOut;
    e = {now, 0};
    return left;
}

std::size_t LogThrottle::leftOut(std::string_view kind) const {
    auto found = kinds_.find(kind);
    return found != kinds_.end() ? found->second.leftOut : 0;
}

std::string LogThrottle::Tail(std::size_t leftOut) {
    return leftOut == 0 ? std::string() : " (" + std::to_string(leftOut) + " more left out)";
}

}  // namespace engine
