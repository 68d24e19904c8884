#pragma once

namespace holdout {

/// The view's shake, which blasts ask of "Main Camera" (its camera controller implements this
/// beside engine::Component).
class CameraShake {
public:
    virtual ~CameraShake();

    /// Shakes the view with amplitude `power` (world units).
    virtual void Shake(float power) = 0;

protected:
    CameraShake() = default;
    CameraShake(const CameraShake&) = default;
    CameraShake& operator=(const CameraShake&) = default;
};

}  // namespace holdout
