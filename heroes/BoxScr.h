#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>

namespace holdout {

class GeneralScr;

/// A supply box dropped by the wave director: it floats down to a random height, lies there for
/// 10 s, blinks for 4 s and vanishes. Heroes take landed boxes that are not busy, through
/// Destroy() (puff and sound included).
class BoxScr : public engine::Component {
public:
    /// What the box holds; the hero's pickup gives it a meaning.
    std::int32_t Type = 1;
    /// Landed; heroes only take landed boxes.
    bool IsFalled = false;
    /// The part that carries the box down; switched off on landing.
    engine::Ref<engine::GameObject> BoxEngineObj;
    /// The box picture (a second sprite renderer).
    engine::Ref<engine::GameObject> ImageObj;
    /// Taken or being removed; heroes skip busy boxes.
    bool IsBusy = false;

    void Start() override { Begin(); }
    void Update() override { Frame(); }

    /// Blinking, scheduled by name.
    void StartMig();
    void Mig();
    /// Removes the box with a puff and a sound.
    void Destroy();

    /// The landing height drawn on start.
    float landingY() const { return RandomY; }

    static void Register(engine::Registry& r);

private:
    void Begin();
    void Frame();
    void ToggleRenderers(bool toOpposite);

    float RandomY = 0;
    engine::Ref<GeneralScr> _GeneralScr;
};

}  // namespace holdout
