/*
 * Connects skeleton events to component methods, using one string as both event name and method
 * name.
 */
#include "effects/AnimationEvents.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/skeleton/SkeletonComponent.h"

namespace holdout {

void AnimationEvents::Route(engine::Component& component, const std::string& method) {
    auto* figure = component.gameObject().GetComponent<skeleton::SkeletonComponent>();
    if (figure == nullptr) return;
    // The listener holds a Ref, not a bare pointer, and checks it at each event before calling.
    engine::Ref<engine::Component> target(&component);
    figure->AddEventListener(
        method,
        [target, method](const skeleton::TrackEntry&, const skeleton::Event&) {
            if (engine::Component* c = target.get()) c->Call(method);
        },
        &component);
}

}  // namespace holdout
