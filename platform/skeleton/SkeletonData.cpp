/*
 * Looks up the parts of a skeleton by name. The Find methods hand their list to one of two
 * helpers: a linear search that gives the index of the first match or -1, and a wrapper that turns
 * that index into a pointer, or null when there is none. Nothing is cached, so a call walks its
 * list afresh.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>

namespace skeleton {

namespace {

template <typename T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    const auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// The pointer leads into the vector itself, so it holds only until that vector changes or is
// destroyed.
template <typename T>
const T* ByName(const std::vector<T>& items, std::string_view name) {
    const int i = IndexByName(items, name);
    return i < 0 ? nullptr : &items[static_cast<std::size_t>(i)];
}

}  // namespace

int SkeletonData::FindBoneIndex(std::string_view boneName) const { return IndexByName(bones, boneName); }
int SkeletonData::FindSlotIndex(std::string_view slotName) const { return IndexByName(slots, slotName); }
int SkeletonData::FindSkinIndex(std::string_view skinName) const { return IndexByName(skins, skinName); }
int SkeletonData::FindEventIndex(std::string_view eventName) const { return IndexByName(events, eventName); }
const BoneData* SkeletonData::FindBone(std::string_view boneName) const { return ByName(bones, boneName); }
const SlotData* SkeletonData::FindSlot(std::string_view slotName) const { return ByName(slots, slotName); }
const Skin* SkeletonData::FindSkin(std::string_view skinName) const { return ByName(skins, skinName); }
const EventData* SkeletonData::FindEvent(std::string_view eventName) const { return ByName(events, eventName); }
const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    return ByName(animations, animationName);
}

}  // namespace skeleton
