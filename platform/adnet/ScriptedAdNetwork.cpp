/*
 * Answers load and show requests from prepared queues. Load takes one outcome of its unit and
 * marks the unit loaded on success; Show uses up that mark and takes one outcome from a queue
 * common to all units.
 */
#include "platform/adnet/ScriptedAdNetwork.h"

namespace adnet {

void ScriptedAdNetwork::ScriptLoads(const std::string& unit, std::vector<bool> outcomes) {
    auto& queue = loads_[unit];
    queue.insert(queue.end(), outcomes.begin(), outcomes.end());
}

void ScriptedAdNetwork::ScriptShows(std::vector<Outcome> outcomes) {
    shows_.insert(shows_.end(), outcomes.begin(), outcomes.end());
}

void ScriptedAdNetwork::Initialise(const std::string& appKey) { calls_.push_back("init " + appKey); }

void ScriptedAdNetwork::Load(const std::string& unit) {
    calls_.push_back("load " + unit);
    auto& queue = loads_[unit];
    // With true, false scripted, the first load fills, the second fails, and the third finds the
    // queue empty and fails too.
    const bool fills = !queue.empty() && queue.front();
    if (!queue.empty()) queue.pop_front();
    if (fills) {
        loaded_.insert(unit);
        Post({EventKind::Loaded, unit, ""});
    } else {
        Post({EventKind::FailedToLoad, unit, "no fill"});
    }
}

bool ScriptedAdNetwork::Show(const std::string& unit) {
    calls_.push_back("show " + unit);
    // A refused show leaves the outcome queue untouched, so the next accepted one gets that
    // outcome.
    if (loaded_.erase(unit) == 0) return false;
    shown_.push_back(unit);
    const Outcome outcome = shows_.empty() ? Outcome::Skipped : shows_.front();
    if (!shows_.empty()) shows_.pop_front();
    if (outcome == Outcome::Completed) {
        Post({EventKind::Rewarded, unit, ""});
        if (duplicateRewards_) Post({EventKind::Rewarded, unit, ""});
    }
    Post({EventKind::Closed, unit, ""});
    return true;
}

std::vector<std::string> ScriptedAdNetwork::loads() const {
    std::vector<std::string> units;
    for (const auto& call : calls_) {
        // Searching backwards from position 0 tests only the start of the text: "load a" gives
        // "a", "show a" is passed over.
        if (call.rfind("load ", 0) == 0) units.push_back(call.substr(5));
    }
    return units;
}

}  // namespace adnet
