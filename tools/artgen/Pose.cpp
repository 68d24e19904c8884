/*
 * Stores rotations, offsets and scales in three separate maps by bone name, so a bone can have one
 * kind without the others. Setting a value again replaces it.
 */
#include "tools/artgen/Pose.h"

namespace artgen {

Pose& Pose::Rotate(const std::string& bone, float degrees) {
    rotations_[bone] = degrees;
    return *this;
}

Pose& Pose::Move(const std::string& bone, float x, float y) {
    translations_[bone] = {x, y};
    return *this;
}

Pose& Pose::Scale(const std::string& bone, float sx, float sy) {
    scales_[bone] = {sx, sy};
    return *this;
}

// Values of other replace those here and are not added: 10 degrees overlaid with 30 gives 30.
// Channels that other does not name stay.
Pose& Pose::Merge(const Pose& other) {
    for (const auto& [bone, angle] : other.rotations_) {
        rotations_[bone] = angle;
    }
    for (const auto& [bone, offset] : other.translations_) {
        translations_[bone] = offset;
    }
    for (const auto& [bone, factor] : other.scales_) {
        scales_[bone] = factor;
    }
    return *this;
}

float Pose::RotationOf(const std::string& bone) const {
    const auto it = rotations_.find(bone);
    return it == rotations_.end() ? 0.0f : it->second;
}

skeleton::Point Pose::TranslationOf(const std::string& bone) const {
    const auto it = translations_.find(bone);
    return it == translations_.end() ? skeleton::Point{} : it->second;
}

// A bone without a scale gives 1, 1, the factor that changes nothing, where the other two getters
// give zero.
skeleton::Point Pose::ScaleOf(const std::string& bone) const {
    const auto it = scales_.find(bone);
    return it == scales_.end() ? skeleton::Point{1, 1} : it->second;
}

}  // namespace artgen
