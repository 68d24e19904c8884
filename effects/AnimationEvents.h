#pragma once

#include <string>

namespace engine {
class Component;
}

namespace holdout {

/// Lets the events of an object's skeleton animation call a component's operation by name.
class AnimationEvents {
public:
    /// From now on, every event named `method` that the skeleton on the component's object fires calls that
    /// operation of the component (until the component is destroyed). Does nothing without a skeleton.
    static void Route(engine::Component& component, const std::string& method);
};

}  // namespace holdout
