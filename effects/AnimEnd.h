#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// Removes an animated object when its animation has ended: AnimationEnd is called by name, by an event of that
/// name at the end of the object's skeleton animation or by anyone else.
class AnimEnd : public engine::Component {
public:
    void AnimationEnd();
    void Start() override;
    static void Register(engine::Registry& r);
};

}  // namespace holdout
