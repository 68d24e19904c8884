/*
 * Collects the keys of one animation and turns them into JSON. Key splits a Pose into rotate,
 * translate and scale channels per bone, while Show, Tint and Fire fill the slot switches, slot
 * colours and events; all four return the motion so that calls chain. Only the events are sorted,
 * so the keys of one bone or slot must be added in time order. MirrorX changes the stored bone
 * keys in place, so it belongs after the last Key and before ToJson. Rounding happens only on
 * writing, so stored keys keep their full precision.
 */
#include "tools/artgen/Motion.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

/// Values are written with a hundredth of a unit, times with a thousandth of a second: plenty for art, and the
/// files stay small and the same from run to run.
double Round(float v, double step) { return std::round(static_cast<double>(v) / step) * step; }
double Value(float v) { return Round(v, 0.01); }
double Time(float t) { return Round(t, 0.001); }

// An opaque colour becomes an array of three numbers; alpha follows as a fourth only when it is
// below 1.
nlohmann::json ColorJson(const skeleton::Color& c) {
    nlohmann::json out = {Round(c.r, 0.001), Round(c.g, 0.001), Round(c.b, 0.001)};
    if (c.a < 1) {
        out.push_back(Round(c.a, 0.001));
    }
    return out;
}

}  // namespace

Motion& Motion::Key(float time, const Pose& pose, bool stepped) {
    // A channel that starts late starts from the setup pose: the runtime would otherwise hold the first key's
    // value from time 0.
    const auto channel = [time](std::map<std::string, std::vector<BoneKey>>& channels, const std::string& bone,
                                float neutral) -> std::vector<BoneKey>& {
        // operator[] creates the channel on first use, so an empty list here means that the bone
        // has no key of this kind yet. Neutral is 0 for rotations and offsets but 1 for scales,
        // since a scale of 0 would collapse the bone.
        auto& keys = channels[bone];
        if (keys.empty() && time > 0) {
            keys.push_back({0, neutral, neutral, false});
        }
        return keys;
    };
    for (const auto& [bone, angle] : pose.rotations()) {
        auto& keys = channel(rotate_, bone, 0);
        // The previous key is already unwound, so angles may grow past 360 over several turns.
        // After 170, a pose angle of -170 differs by -340 and is stored as 190, a turn of 20. A
        // difference of exactly 180 either way is left alone.
        float a = angle;
        if (!keys.empty()) {
            const float previous = keys.back().x;
            while (a - previous > 180) {
                a -= 360;
            }
            while (a - previous < -180) {
                a += 360;
            }
        }
        keys.push_back({time, a, 0, stepped});
    }
    for (const auto& [bone, offset] : pose.translations()) {
        channel(translate_, bone, 0).push_back({time, offset.x, offset.y, stepped});
    }
    for (const auto& [bone, factor] : pose.scales()) {
        channel(scale_, bone, 1).push_back({time, factor.x, factor.y, stepped});
    }
    return *this;
}

// Keys are appended as they come and not sorted, so calls for one slot must follow the order of
// time.
Motion& Motion::Show(const std::string& slot, float time, std::optional<std::string> attachment) {
    switches_[slot].push_back({time, std::move(attachment)});
    return *this;
}

Motion& Motion::Tint(const std::string& slot, float time, skeleton::Color color, bool stepped) {
    colors_[slot].push_back({time, color, stepped});
    return *this;
}

Motion& Motion::Fire(float time, const std::string& event) {
    events_.emplace_back(time, event);
    // Events may be fired in any order. The stable sort keeps those with equal times in the order
    // of their calls.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return *this;
}

// Searches all keys rather than the last of each list, so it holds even for keys added out of
// order. A motion without keys or events gives 0.
float Motion::LastKeyTime() const {
    float last = 0;
    for (const auto* channels : {&rotate_, &translate_, &scale_}) {
        for (const auto& [bone, keys] : *channels) {
            for (const BoneKey& k : keys) {
                last = std::max(last, k.time);
            }
        }
    }
    for (const auto& [slot, keys] : switches_) {
        for (const SlotSwitch& k : keys) {
            last = std::max(last, k.time);
        }
    }
    for (const auto& [slot, keys] : colors_) {
        for (const SlotColor& k : keys) {
            last = std::max(last, k.time);
        }
    }
    for (const auto& [time, name] : events_) {
        last = std::max(last, time);
    }
    return last;
}

// Only rotations and x offsets change sign; y offsets, scales, slots and events stay. Keys added
// afterwards are not mirrored, and a second call undoes the first.
void Motion::MirrorX() {
    for (auto& [bone, keys] : rotate_) {
        for (BoneKey& k : keys) {
            k.x = -k.x;
        }
    }
    for (auto& [bone, keys] : translate_) {
        for (BoneKey& k : keys) {
            k.x = -k.x;
        }
    }
}

nlohmann::json Motion::ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    out["duration"] = Time(duration_);
    nlohmann::json bones = nlohmann::json::object();
    // One writer serves all three bone channels: a rotation uses only x, written as "angle", while
    // the others write both x and y.
    const auto write = [&bones](const std::map<std::string, std::vector<BoneKey>>& channels, const char* kind,
                                bool angle) {
        for (const auto& [bone, keys] : channels) {
            nlohmann::json list = nlohmann::json::array();
            for (const BoneKey& k : keys) {
                nlohmann::json key = {{"time", Time(k.time)}};
                if (angle) {
                    key["angle"] = Value(k.x);
                } else {
                    key["x"] = Value(k.x);
                    key["y"] = Value(k.y);
                }
                if (k.stepped) {
                    key["curve"] = "stepped";
                }
                list.push_back(std::move(key));
            }
            // Indexing creates the bone's object when it is missing, so the rotate, translate and
            // scale lists of one bone end up side by side in the same entry.
            bones[bone][kind] = std::move(list);
        }
    };
    write(rotate_, "rotate", true);
    write(translate_, "translate", false);
    write(scale_, "scale", false);
    if (!bones.empty()) {
        out["bones"] = std::move(bones);
    }
    nlohmann::json slots = nlohmann::json::object();
    for (const auto& [slot, keys] : switches_) {
        nlohmann::json list = nlohmann::json::array();
        for (const SlotSwitch& k : keys) {
            // Hiding a slot is written as an explicit null name, so the switch still has its key
            // in the list.
            list.push_back({{"time", Time(k.time)},
                            {"name", k.attachment ? nlohmann::json(*k.attachment) : nlohmann::json(nullptr)}});
        }
        slots[slot]["attachment"] = std::move(list);
    }
    for (const auto& [slot, keys] : colors_) {
        nlohmann::json list = nlohmann::json::array();
        for (const SlotColor& k : keys) {
            nlohmann::json key = {{"time", Time(k.time)}, {"color", ColorJson(k.color)}};
            if (k.stepped) {
                key["curve"] = "stepped";
            }
            list.push_back(std::move(key));
        }
        slots[slot]["color"] = std::move(list);
    }
    if (!slots.empty()) {
        out["slots"] = std::move(slots);
    }
    if (!events_.empty()) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [time, name] : events_) {
            list.push_back({{"time", Time(time)}, {"name", name}});
        }
        out["events"] = std::move(list);
    }
    return out;
}

}  // namespace artgen
