#pragma once

#include "platform/adnet/RewardedAdNetwork.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace adnet {

/// A network that plays a script, for tests: each unit's loads succeed or fail in the order
/// scripted (a load beyond the script fails), each show completes or is skipped in the order
/// scripted (a show beyond the script is skipped). Answers wait for the next Poll(), as a real
/// network's would. Every request is recorded.
class ScriptedAdNetwork final : public RewardedAdNetwork {
public:
    enum class Outcome { Completed, Skipped };

    /// Appends load outcomes for the unit: true loads, false fails.
    void ScriptLoads(const std::string& unit, std::vector<bool> outcomes);
    /// Appends show outcomes (for any unit, in order).
    void ScriptShows(std::vector<Outcome> outcomes);
    /// Every completed show reports its reward twice, as some networks do.
    void setDuplicateRewards(bool twice) { duplicateRewards_ = twice; }

    void Initialise(const std::string& appKey) override;
    void Load(const std::string& unit) override;
    bool Show(const std::string& unit) override;

    /// "init <key>", "load <unit>" and "show <unit>" (shows of units with nothing loaded included),
    /// in the order asked.
    const std::vector<std::string>& calls() const { return calls_; }
    /// The units asked to load, in order.
    std::vector<std::string> loads() const;
    /// The units shown, in order (refused shows left out).
    const std::vector<std::string>& shown() const { return shown_; }

private:
    std::map<std::string, std::deque<bool>> loads_;
    std::deque<Outcome> shows_;
    std::set<std::string> loaded_;
    std::vector<std::string> calls_;
    std::vector<std::string> shown_;
    bool duplicateRewards_ = false;
};

}  // namespace adnet
