#pragma once

#include "platform/skeleton/Color.h"
#include "tools/artgen/Motion.h"
#include "tools/artgen/Pose.h"
#include "tools/artgen/Shapes.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace artgen {

/// Collects one skeleton: bones, slots in draw order, skins of flat coloured polygons, events and animations, and
/// writes it in the skeleton file format. It also poses its own bones, so that generators can place hands on grips
/// and read muzzle positions.
class FigureBuilder {
public:
    /// A bone's placement relative to another bone (or to the skeleton).
    struct Transform {
        float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
        skeleton::Point Apply(skeleton::Point p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
        Transform Then(const Transform& child) const;
        /// Anticlockwise angle in degrees of the transformed x axis.
        float Angle() const;
    };

    /// parent "" makes a root; the parent must already exist.
    void Bone(const std::string& name, const std::string& parent, float x, float y, float rotation = 0,
              float length = 0);
    /// Appends a slot (drawn over every earlier one) showing attachment in the setup pose ("" for none).
    void Slot(const std::string& name, const std::string& bone, const std::string& attachment);
    /// Puts a polygon into skin; the slot must exist.
    void Attach(const std::string& skin, const std::string& slot, const std::string& attachment, Polygon outline,
                skeleton::Color color);
    void Event(const std::string& name);
    void Animation(const std::string& name, Motion motion);

    bool HasBone(const std::string& name) const;
    const std::map<std::string, Motion>& animations() const { return animations_; }
    std::vector<std::string> SkinNames() const;
    std::vector<std::string> EventNames() const;

    /// Where bone sits relative to ancestor ("" = the skeleton) in pose (offsets from setup, as animations apply).
    Transform Place(const std::string& bone, const Pose& pose, const std::string& ancestor = "") const;
    float Length(const std::string& bone) const;
    skeleton::Point SetupPosition(const std::string& bone) const;
    float SetupRotation(const std::string& bone) const;

    /// Turns the whole figure to face the other way about its x origin: bones, outlines and animations.
    void MirrorX();

    nlohmann::json ToJson() const;

private:
    struct BoneDef {
        std::string name, parent;
        float x = 0, y = 0, rotation = 0, length = 0;
    };
    struct SlotDef {
        std::string name, bone, attachment;
    };
    struct AttachmentDef {
        Polygon outline;
        skeleton::Color color;
    };

    const BoneDef& Find(const std::string& name) const;

    std::vector<BoneDef> bones_;
    std::vector<SlotDef> slots_;
    std::map<std::string, std::map<std::string, std::map<std::string, AttachmentDef>>> skins_;
    std::vector<std::string> events_;
    std::map<std::string, Motion> animations_;
};

}  // namespace artgen
