#pragma once

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/BoneData.h"
#include "platform/skeleton/EventData.h"
#include "platform/skeleton/Skin.h"
#include "platform/skeleton/SlotData.h"

#include <string>
#include <string_view>
#include <vector>

namespace skeleton {

/// The shared, read-only description of one character: bones, slots, skins, events and animations.
/// Lookups by name return -1 or null for a missing name.
struct SkeletonData {
    /// Where the data came from, for messages.
    std::string name;
    /// Parents before their children.
    std::vector<BoneData> bones;
    /// In draw order, back to front.
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::vector<EventData> events;
    std::vector<Animation> animations;

    int FindBoneIndex(std::string_view boneName) const;
    int FindSlotIndex(std::string_view slotName) const;
    int FindSkinIndex(std::string_view skinName) const;
    int FindEventIndex(std::string_view eventName) const;
    const BoneData* FindBone(std::string_view boneName) const;
    const SlotData* FindSlot(std::string_view slotName) const;
    const Skin* FindSkin(std::string_view skinName) const;
    const EventData* FindEvent(std::string_view eventName) const;
    const Animation* FindAnimation(std::string_view animationName) const;
};

}  // namespace skeleton
