#pragma once

#include "platform/skeleton/Color.h"
#include "tools/artgen/Pose.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace artgen {

/// One animation being written: key poses in time order, slot switches, slot colours and events.
class Motion {
public:
    explicit Motion(float duration) : duration_(duration) {}

    /// Keys every channel of pose at time. stepped holds the values until the next key instead of blending.
    /// Rotation keys are unwound so that consecutive keys never turn the long way round.
    Motion& Key(float time, const Pose& pose, bool stepped = false);
    /// Shows the named attachment on slot from time on; nullopt hides the slot.
    Motion& Show(const std::string& slot, float time, std::optional<std::string> attachment);
    Motion& Tint(const std::string& slot, float time, skeleton::Color color, bool stepped = false);
    Motion& Fire(float time, const std::string& event);

    float duration() const { return duration_; }
    const std::vector<std::pair<float, std::string>>& events() const { return events_; }
    /// Time of the latest key or event of any channel; the duration must not end before it.
    float LastKeyTime() const;

    /// Turns the motion round for a figure mirrored about its x origin: angles and x offsets change sign.
    void MirrorX();
    nlohmann::json ToJson() const;

private:
    struct BoneKey {
        float time = 0, x = 0, y = 0;
        bool stepped = false;
    };
    struct SlotSwitch {
        float time = 0;
        std::optional<std::string> attachment;
    };
    struct SlotColor {
        float time = 0;
        skeleton::Color color;
        bool stepped = false;
    };

    float duration_;
    std::map<std::string, std::vector<BoneKey>> rotate_, translate_, scale_;
    std::map<std::string, std::vector<SlotSwitch>> switches_;
    std::map<std::string, std::vector<SlotColor>> colors_;
    std::vector<std::pair<float, std::string>> events_;
};

}  // namespace artgen
