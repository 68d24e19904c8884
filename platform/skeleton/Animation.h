#pragma once

#include "platform/skeleton/Color.h"
#include "platform/skeleton/Event.h"

#include <string>
#include <vector>

namespace skeleton {

class Skeleton;

/// A named animation: key lists for bones and slots, and the events it fires.
/// Keys of a list are in increasing time; before its first key a bone or colour list holds the first key's value,
/// after its last key the last one's. Each key says how the value moves on to the next key.
struct Animation {
    enum class Curve { Linear, Stepped };

    struct BoneKey {
        float time = 0;
        /// The angle in degrees for a rotation; x and y offsets or factors for a translation or a scale.
        float x = 0, y = 0;
        Curve curve = Curve::Linear;
    };
    struct BoneTimeline {
        /// Rotation and translation add to the setup pose, scale multiplies it.
        enum class Kind { Rotate, Translate, Scale };
        int bone = 0;
        Kind kind = Kind::Rotate;
        std::vector<BoneKey> keys;
    };
    struct AttachmentKey {
        float time = 0;
        /// Attachment key of the slot, -1 to hide it.
        int attachment = -1;
    };
    /// Before its first key, an attachment list leaves the slot as it was.
    struct AttachmentTimeline {
        int slot = 0;
        std::vector<AttachmentKey> keys;
    };
    struct ColorKey {
        float time = 0;
        Color color;
        Curve curve = Curve::Linear;
    };
    /// Sets the slot's colour outright.
    struct ColorTimeline {
        int slot = 0;
        std::vector<ColorKey> keys;
    };

    std::string name;
    /// Seconds of one pass.
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<AttachmentTimeline> attachments;
    std::vector<ColorTimeline> colors;
    /// In increasing time.
    std::vector<Event> events;

    /// Poses skeleton (built from the same data) as this animation has it at time seconds into a pass.
    void Apply(Skeleton& skeleton, float time) const;
};

}  // namespace skeleton
