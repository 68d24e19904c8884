/*
 * Gathers the parts of one skeleton, checks them as they arrive and writes them out as JSON. Bones
 * must come first, parents before children, then the slots that hang on them, then the polygons
 * shown in those slots; a call that breaks this order throws std::logic_error. Place walks the
 * same bone list to work out where a bone lies in a given pose, so generators can measure the
 * figure while they are still building its animations. MirrorX rewrites the stored data in place,
 * and whatever is asked or written afterwards sees the mirrored figure.
 */
#include "tools/artgen/FigureBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace artgen {

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Works in double because a rounded float would print its binary error: 0.1f widened to double is
// 0.10000000149, while this returns the double nearest 0.1.
double Round(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

// Writes three components, and alpha as a fourth if it is below 1; a reader must take a missing
// alpha as opaque.
nlohmann::json ColorJson(const skeleton::Color& c) {
    const auto r = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    nlohmann::json out = {r(c.r), r(c.g), r(c.b)};
    if (c.a < 1) {
        out.push_back(r(c.a));
    }
    return out;
}

// Builds the matrix that scales first, then rotates, then moves. Swapping scale and rotation would
// shear a bone with unequal scales.
FigureBuilder::Transform Local(float x, float y, float degrees, float sx, float sy) {
    const float radians = degrees / kDegrees;
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * sx, -s * sy, s * sx, c * sy, x, y};
}

}  // namespace

// Matrix product with the child on the right: a point goes through child first and then through
// this transform, so parent.Then(child) maps child space to the space above the parent.
FigureBuilder::Transform FigureBuilder::Transform::Then(const Transform& child) const {
    return {a * child.a + b * child.c, a * child.b + b * child.d, c * child.a + d * child.c,
            c * child.b + d * child.d, a * child.x + b * child.y + x, c * child.x + d * child.y + y};
}

// The result lies within -180..180 degrees, so a bone turned by 270 reports -90.
float FigureBuilder::Transform::Angle() const { return std::atan2(c, a) * kDegrees; }

// Demanding an existing parent keeps bones_ sorted with parents first and rules out cycles, which
// lets the recursion in Place end.
void FigureBuilder::Bone(const std::string& name, const std::string& parent, float x, float y, float rotation,
                         float length) {
    if (HasBone(name)) {
        throw std::logic_error("bone " + name + " added twice");
    }
    if (!parent.empty() && !HasBone(parent)) {
        throw std::logic_error("bone " + name + " has no parent " + parent + " yet");
    }
    bones_.push_back({name, parent, x, y, rotation, length});
}

void FigureBuilder::Slot(const std::string& name, const std::string& bone, const std::string& attachment) {
    // Called for its exception alone: an unknown bone stops here.
    Find(bone);
    for (const SlotDef& s : slots_) {
        if (s.name == name) {
            throw std::logic_error("slot " + name + " added twice");
        }
    }
    slots_.push_back({name, bone, attachment});
}

void FigureBuilder::Attach(const std::string& skin, const std::string& slot, const std::string& attachment,
                           Polygon outline, skeleton::Color color) {
    if (std::none_of(slots_.begin(), slots_.end(), [&](const SlotDef& s) { return s.name == slot; })) {
        throw std::logic_error("no slot " + slot + " for attachment " + attachment);
    }
    // Creates the skin on first use. A second polygon under the same skin, slot and attachment
    // replaces the first.
    skins_[skin][slot][attachment] = {std::move(outline), color};
}

void FigureBuilder::Event(const std::string& name) {
    if (std::find(events_.begin(), events_.end(), name) == events_.end()) {
        events_.push_back(name);
    }
}

void FigureBuilder::Animation(const std::string& name, Motion motion) {
    // The tolerance allows for float rounding in key times that are computed as fractions of the
    // duration.
    if (motion.LastKeyTime() > motion.duration() + 1e-4f) {
        throw std::logic_error("animation " + name + " has keys after its end");
    }
    // Adding a name again replaces the earlier animation.
    animations_.insert_or_assign(name, std::move(motion));
}

bool FigureBuilder::HasBone(const std::string& name) const {
    return std::any_of(bones_.begin(), bones_.end(), [&](const BoneDef& b) { return b.name == name; });
}

// Names come out in alphabetical order, the order of the map, not in the order they were added.
std::vector<std::string> FigureBuilder::SkinNames() const {
    std::vector<std::string> names;
    for (const auto& [skin, slots] : skins_) {
        names.push_back(skin);
    }
    return names;
}

std::vector<std::string> FigureBuilder::EventNames() const { return events_; }

// The reference points into bones_, so a later call of Bone may invalidate it.
const FigureBuilder::BoneDef& FigureBuilder::Find(const std::string& name) const {
    for (const BoneDef& b : bones_) {
        if (b.name == name) {
            return b;
        }
    }
    throw std::logic_error("no bone " + name);
}

FigureBuilder::Transform FigureBuilder::Place(const std::string& bone, const Pose& pose,
                                              const std::string& ancestor) const {
    // The ancestor's own placement is left out: Place("weapon", pose, "torso") gives the weapon
    // within the torso, however the torso is turned.
    if (bone == ancestor) {
        return {};
    }
    const BoneDef& b = Find(bone);
    const skeleton::Point move = pose.TranslationOf(bone);
    const skeleton::Point scale = pose.ScaleOf(bone);
    // Pose translation and rotation are added to the setup values, while scale is used as it is
    // because bones store none.
    const Transform local = Local(b.x + move.x, b.y + move.y, b.rotation + pose.RotationOf(bone), scale.x, scale.y);
    if (b.parent.empty()) {
        // Reaching a root without meeting the named ancestor means it is not on this chain.
        if (!ancestor.empty()) {
            throw std::logic_error(ancestor + " is not an ancestor of " + bone);
        }
        return local;
    }
    return Place(b.parent, pose, ancestor).Then(local);
}

float FigureBuilder::Length(const std::string& bone) const { return Find(bone).length; }

skeleton::Point FigureBuilder::SetupPosition(const std::string& bone) const {
    const BoneDef& b = Find(bone);
    return {b.x, b.y};
}

float FigureBuilder::SetupRotation(const std::string& bone) const { return Find(bone).rotation; }

// Reflecting a local frame negates x and the sense of rotation: a bone at x = 3 turned by 20
// becomes -3 and -20. Outlines and motions must flip in the same call, or animations would bend
// the mirrored limbs the wrong way.
void FigureBuilder::MirrorX() {
    for (BoneDef& b : bones_) {
        b.x = -b.x;
        b.rotation = -b.rotation;
    }
    for (auto& [skin, slots] : skins_) {
        for (auto& [slot, attachments] : slots) {
            for (auto& [name, attachment] : attachments) {
                attachment.outline = Shapes::MirrorX(std::move(attachment.outline));
            }
        }
    }
    for (auto& [name, motion] : animations_) {
        motion.MirrorX();
    }
}

nlohmann::json FigureBuilder::ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    nlohmann::json bones = nlohmann::json::array();
    for (const BoneDef& b : bones_) {
        nlohmann::json bone = {{"name", b.name}};
        if (!b.parent.empty()) {
            bone["parent"] = b.parent;
        }
        // Zero values are left out, so the reader has to assume 0 for a missing field.
        if (b.x != 0) {
            bone["x"] = Round(b.x);
        }
        if (b.y != 0) {
            bone["y"] = Round(b.y);
        }
        if (b.rotation != 0) {
            bone["rotation"] = Round(b.rotation);
        }
        if (b.length != 0) {
            // A length may be negative inside the builder, and Length returns it with its sign,
            // but the file gets its size alone.
            bone["length"] = Round(std::abs(b.length));
        }
        bones.push_back(std::move(bone));
    }
    out["bones"] = std::move(bones);

    // Slots go into an array because their order is the draw order.
    nlohmann::json slots = nlohmann::json::array();
    for (const SlotDef& s : slots_) {
        nlohmann::json slot = {{"name", s.name}, {"bone", s.bone}};
        if (!s.attachment.empty()) {
            slot["attachment"] = s.attachment;
        }
        slots.push_back(std::move(slot));
    }
    out["slots"] = std::move(slots);

    nlohmann::json skins = nlohmann::json::object();
    for (const auto& [skin, slotMap] : skins_) {
        nlohmann::json s = nlohmann::json::object();
        for (const auto& [slot, attachments] : slotMap) {
            for (const auto& [name, attachment] : attachments) {
                nlohmann::json vertices = nlohmann::json::array();
                for (const skeleton::Point& p : Shapes::Snap(attachment.outline)) {
                    vertices.push_back({Round(p.x), Round(p.y)});
                }
                s[slot][name] = {{"vertices", std::move(vertices)}, {"color", ColorJson(attachment.color)}};
            }
        }
        skins[skin] = std::move(s);
    }
    out["skins"] = std::move(skins);

    if (!events_.empty()) {
        nlohmann::json events = nlohmann::json::object();
        for (const std::string& e : events_) {
            events[e] = nlohmann::json::object();
        }
        out["events"] = std::move(events);
    }
    nlohmann::json animations = nlohmann::json::object();
    for (const auto& [name, motion] : animations_) {
        animations[name] = motion.ToJson();
    }
    out["animations"] = std::move(animations);
    return out;
}

}  // namespace artgen
