/*
 * Builds and poses one skeleton instance over shared data. The constructor checks parent and slot
 * indices once, so the later loops can index without checks. The setup methods copy local bone
 * transforms and slot colours out of the data and resolve attachment keys through the skins. World
 * transforms are refreshed separately by UpdateWorldTransform, which has to run after local
 * transforms change.
 */
#include "platform/skeleton/Skeleton.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

namespace skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) {
        throw std::invalid_argument("Skeleton needs skeleton data");
    }
    bones_.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const int parent = data_->bones[i].parent;
        // Bone 2 may have parent 0, 1 or a negative value for a root; UpdateWorldTransform depends
        // on this order.
        if (parent >= static_cast<int>(i)) {
            throw std::invalid_argument("bone '" + data_->bones[i].name + "' is listed before its parent");
        }
        bones_[i].parent = parent;
    }
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const int bone = data_->slots[i].bone;
        if (bone < 0 || bone >= static_cast<int>(bones_.size())) {
            throw std::invalid_argument("slot '" + data_->slots[i].name + "' is on no bone");
        }
        slots_[i].bone = bone;
    }
    defaultSkin_ = data_->FindSkinIndex("default");
    // The skin is chosen before the setup pose because SetAttachment looks attachments up through
    // it.
    skin_ = defaultSkin_;
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int i = data_->FindBoneIndex(name);
    return i < 0 ? nullptr : &bones_[static_cast<std::size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int i = data_->FindSlotIndex(name);
    return i < 0 ? nullptr : &slots_[static_cast<std::size_t>(i)];
}

bool Skeleton::SetSkin(std::string_view name) {
    const int i = data_->FindSkinIndex(name);
    if (i < 0) {
        spdlog::error("skeleton: no skin '{}'", name);
        return false;
    }
    skin_ = i;
    return true;
}

const std::string& Skeleton::skinName() const {
    // Static, so the returned reference stays valid when there is no skin.
    static const std::string none;
    return skin_ < 0 ? none : data_->skins[static_cast<std::size_t>(skin_)].name;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].SetToSetupPose(data_->bones[i]);
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = data_->slots[i].color;
        SetAttachment(static_cast<int>(i), data_->slots[i].attachment);
    }
}

void Skeleton::SetAttachment(int slot, int key) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) {
        return;
    }
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    // The key is stored even when it resolves to nothing and the slot's pointer becomes null.
    s.attachmentKey = key;
    s.attachment = ResolveAttachment(slot, key);
}

const Attachment* Skeleton::ResolveAttachment(int slot, int key) const {
    if (key < 0) {
        return nullptr;
    }
    const Attachment* found = nullptr;
    if (skin_ >= 0) {
        found = data_->skins[static_cast<std::size_t>(skin_)].Get(slot, key);
    }
    // The default skin fills gaps in the current one; when both are the same, a second lookup
    // would find nothing new.
    if (found == nullptr && defaultSkin_ >= 0 && defaultSkin_ != skin_) {
        found = data_->skins[static_cast<std::size_t>(defaultSkin_)].Get(slot, key);
    }
    return found;
}

void Skeleton::UpdateWorldTransform() {
    // One forward pass is enough: a parent has the lower index, so its world transform is already
    // fresh when a child reads it.
    for (Bone& bone : bones_) {
        bone.UpdateWorld(bone.parent < 0 ? nullptr : &bones_[static_cast<std::size_t>(bone.parent)], flipX_);
    }
}

}  // namespace skeleton
