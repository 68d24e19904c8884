/*
 * Counts every warning under its kind while the throttle alone decides which of them reach the
 * log, and spaces placements by the time of the last granted one.
 */
#include "twodevice/PeerGuard.h"

#include <spdlog/spdlog.h>

namespace holdout {

void PeerGuard::Warn(double now, std::string_view kind, const std::string& text) {
    auto found = counts_.find(kind);
    if (found == counts_.end()) found = counts_.emplace(std::string(kind), 0).first;
    ++found->second;
    if (auto left = log_.Allow(kind, now)) spdlog::warn("two-device: {}{}", text, engine::LogThrottle::Tail(*left));
}

bool PeerGuard::TakePlacement(double now) {
    // A refusal leaves lastPlacement_ alone, so tries at 5.0, 5.6 and 6.0 give true, false, true.
    if (placed_ && now - lastPlacement_ < kPlacementGap) return false;
    placed_ = true;
    lastPlacement_ = now;
    return true;
}

std::size_t PeerGuard::count(std::string_view kind) const {
    auto found = counts_.find(kind);
    return found != counts_.end() ? found->second : 0;
}

}  // namespace holdout
