/*
 * Destroys its object on the skeleton event "AnimationEnd", which Start routes to the method
 * registered under that name.
 */
#include "effects/AnimEnd.h"

#include "effects/AnimationEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace holdout {

void AnimEnd::Register(engine::Registry& r) { r.Add<AnimEnd>("AnimEnd").method("AnimationEnd", &AnimEnd::AnimationEnd); }

void AnimEnd::Start() { AnimationEvents::Route(*this, "AnimationEnd"); }

void AnimEnd::AnimationEnd() { world().Destroy(&gameObject()); }

}  // namespace holdout
