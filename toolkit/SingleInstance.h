#pragma once

namespace engine {
class Component;
}

namespace holdout {

/// The rule of the objects that live for the whole run ("GeneralObj", "GBtObj"): every scene may
/// bring its own, and only the first one lives on.
class SingleInstance {
public:
    /// On activation: marks the component's object to survive scene loads; if it is the only
    /// object of its name it becomes the first (the result is true); otherwise, unless it
    /// already was the first, it is destroyed at once. Returns the new value of `first`.
    static bool KeepFirst(engine::Component& component, bool first);
};

}  // namespace holdout
