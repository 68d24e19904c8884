#include "platform/skeleton/Animation.h"

#include "platform/skeleton/Skeleton.h"

#include <algorithm>

namespace skeleton {

namespace {

/// Index of the last key at or before time, or -1 when time is before the first key.
template <typename Key>
int KeyAt(const std::vector<Key>& keys, float time) {
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    return static_cast<int>(after - keys.begin()) - 1;
}

/// Where time falls in a key list: the keys before and after it and how far it lies between them (0..1).
/// Before the first key, after the last one and on a stepped key the value holds: both keys are the same or t is 0.
template <typename Key>
struct Sample {
    const Key& from;
    const Key& to;
    float t;
};

template <typename Key>
Sample<Key> SampleAt(const std::vector<Key>& keys, float time) {
    const int at = KeyAt(keys, time);
    if (at < 0) {
        return {keys.front(), keys.front(), 0};
    }
    const std::size_t i = static_cast<std::size_t>(at);
    if (i + 1 >= keys.size()) {
        return {keys[i], keys[i], 0};
    }
    const Key& from = keys[i];
    const Key& to = keys[i + 1];
    const float span = to.time - from.time;
    if (from.curve == Animation::Curve::Stepped || span <= 0) {
        return {from, to, 0};
    }
    return {from, to, std::clamp((time - from.time) / span, 0.0f, 1.0f)};
}

float Mix(float from, float to, float t) { return from + (to - from) * t; }

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
    const auto bonesNow = skeleton.bones();
    const auto& setupBones = skeleton.data().bones;
    for (const BoneTimeline& timeline : bones) {
        if (timeline.keys.empty() || timeline.bone < 0 || timeline.bone >= static_cast<int>(bonesNow.size())) {
            continue;
        }
        const auto [from, to, t] = SampleAt(timeline.keys, time);
        const float x = Mix(from.x, to.x, t), y = Mix(from.y, to.y, t);
        Bone& bone = bonesNow[static_cast<std::size_t>(timeline.bone)];
        const BoneData& setup = setupBones[static_cast<std::size_t>(timeline.bone)];
        switch (timeline.kind) {
        case BoneTimeline::Kind::Rotate:
            bone.rotation = setup.rotation + x;
            break;
        case BoneTimeline::Kind::Translate:
            bone.x = setup.x + x;
            bone.y = setup.y + y;
            break;
        case BoneTimeline::Kind::Scale:
            bone.scaleX = setup.scaleX * x;
            bone.scaleY = setup.scaleY * y;
            break;
        }
    }

    const auto slotsNow = skeleton.slots();
    for (const AttachmentTimeline& timeline : attachments) {
        const int i = KeyAt(timeline.keys, time);
        if (i >= 0) {
            skeleton.SetAttachment(timeline.slot, timeline.keys[static_cast<std::size_t>(i)].attachment);
        }
    }
    for (const ColorTimeline& timeline : colors) {
        if (timeline.keys.empty() || timeline.slot < 0 || timeline.slot >= static_cast<int>(slotsNow.size())) {
            continue;
        }
        const auto [from, to, t] = SampleAt(timeline.keys, time);
        const Color a = from.color, b = to.color;
        slotsNow[static_cast<std::size_t>(timeline.slot)].color = {Mix(a.r, b.r, t), Mix(a.g, b.g, t),
                                                                   Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
    }
}

}  // namespace skeleton
