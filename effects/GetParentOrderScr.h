#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// Ties a picture hanging under a skeleton to the skeleton's draw order, every frame: a world text label takes the
/// parent's order; a sprite takes it and the sprite of its first child the next one, so the child stays in front.
class GetParentOrderScr : public engine::Component {
public:
    /// The object is a world text label rather than a sprite.
    bool IsText = false;

    void Update() override;
    static void Register(engine::Registry& r);
};

}  // namespace holdout
