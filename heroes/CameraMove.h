#pragma once

#include "core/CameraShake.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Vector3.h"

#include <cstdint>
#include <vector>

namespace ui {
class Camera;
}

namespace holdout {

class GeneralScr;

/// The level camera on "Main Camera": follows the living players' heroes in x, stays inside the
/// level's limits, shakes on shots and blasts (CameraShake), and publishes the width of the
/// visible play area.
class CameraMove : public engine::Component, public CameraShake {
public:
    /// "Hero1Obj" and "Hero2Obj", found on start (not used further).
    engine::Ref<engine::GameObject> Hero;
    engine::Ref<engine::GameObject> Hero2;
    /// Horizontal limits of the level that the view must not leave.
    float MinX = 0;
    float MaxX = 0;
    /// Frames of shaking left, and the length of a shake.
    float ShakeTime = 0;
    float MaxShakeTime = 10;
    /// Amplitude of the current shake and the current offset.
    float _PowerShake = 0;
    engine::Vector3 RandomVector;
    /// Size of the visible area at the play plane (world units), recomputed every frame.
    float frustumHeight = 0;
    float frustumWidth = 0;
    /// z of the play plane.
    float LayerZ = 0;
    /// Camera z - LayerZ, recomputed every frame.
    float distance = 0;
    /// x of the view's left and right edges, recomputed every frame.
    float LeftBoard = 0;
    float RightBoard = 0;
    engine::Ref<ui::Camera> _Camera;
    engine::Ref<GeneralScr> _GeneralScr;
    /// Objects tagged "Heroes" at start.
    std::vector<engine::Ref<engine::GameObject>> Heroes;
    /// Heroes followed this frame and their mean position.
    std::int32_t HeroesCount = 0;
    engine::Vector3 HeroesPosition;

    void Start() override { Begin(); }
    void Update() override { Frame(); }

    /// Shakes for MaxShakeTime frames with amplitude PowerShake (world units).
    void Shake(float PowerShake) override {
        _PowerShake = PowerShake;
        ShakeTime = MaxShakeTime;
    }
    /// Finds "Hero2Obj" again.
    void CheckHero2();

    static void Register(engine::Registry& r);

private:
    void Begin();
    void Frame();
};

}  // namespace holdout
