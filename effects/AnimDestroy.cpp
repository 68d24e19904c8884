/*
 * Destroys its object when the skeleton event "AnimationDestroy" arrives; Start routes that event
 * to the method registered under the same name.
 */
#include "effects/AnimDestroy.h"

#include "effects/AnimationEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace holdout {

void AnimDestroy::Register(engine::Registry& r) {
    r.Add<AnimDestroy>("AnimDestroy").method("AnimationDestroy", &AnimDestroy::AnimationDestroy);
}

void AnimDestroy::Start() { AnimationEvents::Route(*this, "AnimationDestroy"); }

void AnimDestroy::AnimationDestroy() { world().Destroy(&gameObject()); }

}  // namespace holdout
