#pragma once

#include "platform/skeleton/Point.h"

#include <map>
#include <string>

namespace artgen {

/// Offsets from a figure's setup pose, bone by bone: rotations and translations add to the setup, scales multiply
/// it, as the skeleton runtime applies animation keys. Only the bones a pose names are keyed.
class Pose {
public:
    Pose& Rotate(const std::string& bone, float degrees);
    Pose& Move(const std::string& bone, float x, float y);
    Pose& Scale(const std::string& bone, float sx, float sy);
    /// This pose with every channel of other laid over it.
    Pose& Merge(const Pose& other);

    const std::map<std::string, float>& rotations() const { return rotations_; }
    const std::map<std::string, skeleton::Point>& translations() const { return translations_; }
    const std::map<std::string, skeleton::Point>& scales() const { return scales_; }
    float RotationOf(const std::string& bone) const;
    skeleton::Point TranslationOf(const std::string& bone) const;
    skeleton::Point ScaleOf(const std::string& bone) const;

private:
    std::map<std::string, float> rotations_;
    std::map<std::string, skeleton::Point> translations_;
    std::map<std::string, skeleton::Point> scales_;
};

}  // namespace artgen
