#pragma once

#include "platform/skeleton/Bone.h"
#include "platform/skeleton/Color.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Slot.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skeleton {

/// One posed instance of a skeleton: bones, slots, the current skin, a horizontal flip and a tint.
/// Many instances share one SkeletonData.
class Skeleton {
public:
    /// Starts in the setup pose with the "default" skin, unflipped, untinted, world transforms up to date.
    /// Throws std::invalid_argument for null data or a bone listed before its parent.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    std::span<Bone> bones() { return bones_; }
    std::span<const Bone> bones() const { return bones_; }
    /// Slots in draw order, as the data lists them.
    std::span<Slot> slots() { return slots_; }
    std::span<const Slot> slots() const { return slots_; }
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    /// Switches to the named skin; slots keep their attachments until SetSlotsToSetupPose (or an animation) sets
    /// them again. An unknown name is logged and changes nothing; returns whether the skin was found.
    bool SetSkin(std::string_view name);
    /// Name of the current skin; "" only for data without skins.
    const std::string& skinName() const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    /// Setup colours and setup attachments, looked up in the current skin.
    void SetSlotsToSetupPose();
    /// Shows the attachment of key on slot (through the current skin, then "default"); -1 hides the slot.
    void SetAttachment(int slot, int key);
    /// The attachment key resolves to on slot, or null.
    const Attachment* ResolveAttachment(int slot, int key) const;

    bool flipX() const { return flipX_; }
    /// Mirrors the whole skeleton about its own x origin (takes effect at the next UpdateWorldTransform).
    void SetFlipX(bool flip) { flipX_ = flip; }
    /// Tint that multiplies every slot colour when meshing.
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    /// Recomputes every bone's world transform from the local ones, parents first.
    void UpdateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    int skin_ = -1;
    int defaultSkin_ = -1;
    bool flipX_ = false;
    Color color_;
};

}  // namespace skeleton
