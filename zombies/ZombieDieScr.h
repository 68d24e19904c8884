#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

#include <string>

namespace holdout {

/// A zombie's corpse: plays the dying animation, flashes red, turns grey, fades out from 0.5 s
/// on (opacity 1, 0.95, ... every 0.2 s, transparent from 4.5 s) and is removed after 5 s. The
/// dying zombie sets its flip and skin before the corpse starts.
class ZombieDieScr : public engine::Component {
public:
    /// Seconds until the corpse is removed.
    static constexpr float kLifeSeconds = 5;

    /// Name of the dying animation.
    std::string DieAnim = "Die";

    void Start() override;

    void ReturnColor();
    void MinusColor();
    void Destroy();

    /// Current opacity of the fade.
    float alpha() const { return _alpha; }

    static void Register(engine::Registry& r);

private:
    void Tint(float r, float g, float b, float a);

    float _alpha = 1;
};

}  // namespace holdout
