#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace holdout {

/// A frame-rate label: the text label on the object shows the smoothed frames per second, while the settings
/// have the counter on (empty otherwise).
class ShowFps : public engine::Component {
public:
    /// Smoothed frame time, seconds.
    float deltaTime = 0;

    void Update() override;

    float framesPerSecond() const { return fps; }

    static void Register(engine::Registry& r);

private:
    float fps = 0;
};

}  // namespace holdout
