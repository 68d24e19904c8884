#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace holdout {

/// Advances the skeletons of the level's many zombies (and their corpses) in its stead: a registered skeleton
/// stops advancing itself, and this component moves every registered one on at a rate that falls as their number
/// grows (30 ticks a second up to 8 skeletons, then 30 / (0.12·N)), spreading each tick's updates over the frames
/// until the next tick in equal batches. Each skeleton moves on by the time from the tick of its previous update to
/// this cycle's tick (in a steady cycle that is the time between the two ticks for everyone), so no skeleton falls
/// behind the clock when a tick comes before the last cycle is through. Meshes are asked for after all updates of
/// the frame in which their batch moved, and built only when a frame is drawn.
class SpineOptimize : public engine::Component {
public:
    /// Seconds between two ticks; recomputed every frame from the number of skeletons. 0 or less stops every
    /// registered skeleton.
    float timeBetweenFrames = 1;
    /// The registered objects, each with a skeleton animation; may be listed in the scene.
    std::vector<engine::Ref<engine::GameObject>> components;
    /// FramesBetween − 2: the index of the last batch of a cycle.
    std::int32_t FramesCalcInterval = 3;
    /// Whole frames per tick, minus 1.
    std::int32_t FramesBetween = 0;

    /// Takes over the skeleton of `obj` (ignored when it is null or already registered).
    void AddSpineObject(engine::GameObject* obj);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The bookkeeping of the cycle, for tests.
    float deltaTime = 0;
    float fps = 0;
    float accumulator = 0;
    bool StartAlg = false;
    std::int32_t i_koef = 0;
    std::int32_t i_to_koef = 0;
    std::int32_t frames_on_i = 0;
    float updateDelta = 0;
    std::int32_t i_start = 0;
    std::int32_t i_end = 0;

    /// The name of its object in every level.
    static constexpr std::string_view kObjectName = "SpineOptimizerObj";
    /// The skeleton update optimiser of the scene, or nullptr; kept and found again as SharedObjects does.
    static SpineOptimize* Of(engine::World& world);
    static void Register(engine::Registry& r);

private:
    void TakeOver(engine::GameObject& obj);
    void AdvanceBatch();
    void Drop(std::size_t i);
    /// The skeletons' time: the clock's less the time the world was held.
    double Now() const;

    double timeOfLastUpdate = 0;
    bool doLateUpdate = false;
    engine::Ref<engine::GameObject> Camera;
    float accumulator2 = 0;
    double time = 0;
    /// Per entry of `components`: the tick time up to which its skeleton has been advanced.
    std::vector<double> advancedTo_;
    double heldSeconds_ = 0;
};

}  // namespace holdout
