#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"

#include <cstdint>

namespace holdout {

/// What a bullet hands the falling blood drop it throws off a hit zombie (the drop's component
/// implements this beside engine::Component, so the heroes do not depend on the defences code).
/// The bullet calls it right after creating the drop, before the drop's start.
class BloodDrop {
public:
    virtual ~BloodDrop();

    /// stain: the picture left on the floor; floorY: where the drop lands; side: +1 or -1, the
    /// side it is thrown to; bloodFloor: the ground painter.
    virtual void SetDrop(const engine::AssetRef<ui::Sprite>& stain, float floorY, std::int32_t side,
                         engine::Ref<engine::GameObject> bloodFloor) = 0;

protected:
    BloodDrop() = default;
    BloodDrop(const BloodDrop&) = default;
    BloodDrop& operator=(const BloodDrop&) = default;
};

}  // namespace holdout
