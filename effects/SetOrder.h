#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

#include <cstdint>

namespace holdout {

/// Gives its object's picture a draw order from its height, so that whatever stands lower on the screen (nearer
/// the viewer) is drawn in front: order = AddY − y (y truncated toward zero). Or, with isAboveParent, just in front
/// of its parent. Set on start, and every frame with isChangeAlways.
class SetOrder : public engine::Component {
public:
    /// The object is drawn by a skeleton; otherwise by a renderer of its own (sprite, particles, world text).
    bool isSpineAnim = false;
    /// Recompute every frame; otherwise only on start.
    bool isChangeAlways = false;
    /// Take the height of the parent object instead of the object's own.
    bool isOrderFromPosParent = false;
    /// Added to the order that comes from the height.
    std::int32_t AddY = 0;
    /// Draw just in front of the parent (order of the parent + 1) instead of ordering by height.
    bool isAboveParent = false;
    /// With isAboveParent: the parent is drawn by a skeleton; otherwise by a renderer.
    bool isParentSpine = false;

    void Start() override;
    void Update() override;
    /// The order the object gets now.
    std::int32_t Order() const;

    static void Register(engine::Registry& r);

private:
    void Apply();
};

}  // namespace holdout
