#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// Removes a one-shot animated effect when its animation says so: AnimationDestroy is called by name, by an event
/// of that name at the end of the object's skeleton animation or by anyone else.
class AnimDestroy : public engine::Component {
public:
    void AnimationDestroy();
    void Start() override;
    static void Register(engine::Registry& r);
};

}  // namespace holdout
