#include "effects/SpineOptimize.h"

#include "platform/engine/EffectsHold.h"
#include "platform/engine/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "toolkit/SharedObjects.h"

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {

constexpr float kSpineSmoothing = 0.1f;
/// Seconds a skeleton adds to the tick interval (0.12 / 30).
constexpr float kSpineSecondsPerSkeleton = 0.12f;
constexpr float kSpineTicksPerSecond = 30;
/// Bounds the frame counts while the smoothed frame time is still far too small (the first frames).
constexpr double kSpineMaxFramesBetween = 1.0e6;

skeleton::SkeletonAnimation* SpineFigureOf(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* o = ref.get();
    return o != nullptr ? o->GetComponent<skeleton::SkeletonAnimation>() : nullptr;
}

}  // namespace

SpineOptimize* SpineOptimize::Of(engine::World& world) { return SharedObjects::Get<SpineOptimize>(world, kObjectName); }

void SpineOptimize::Register(engine::Registry& r) {
    r.Add<SpineOptimize>("SpineOptimize")
        .field("timeBetweenFrames", &SpineOptimize::timeBetweenFrames)
        .field("components", &SpineOptimize::components)
        .field("FramesCalcInterval", &SpineOptimize::FramesCalcInterval)
        .field("FramesBetween", &SpineOptimize::FramesBetween)
        .method("AddSpineObject", &SpineOptimize::AddSpineObject);
}

void SpineOptimize::Awake() {
    // What the scene sets: a negative interval means none.
    if (!(timeBetweenFrames >= 0)) timeBetweenFrames = 0;
}

void SpineOptimize::OnEnable() { timeOfLastUpdate = Now(); }

void SpineOptimize::Start() {
    Camera = SharedObjects::MainCamera(world());
    advancedTo_.assign(components.size(), Now());
    for (const auto& ref : components) {
        if (engine::GameObject* o = ref.get()) TakeOver(*o);
    }
}

void SpineOptimize::AddSpineObject(engine::GameObject* obj) {
    if (obj == nullptr) return;
    // Listed twice, a skeleton would be advanced twice per tick and play at double speed.
    if (std::any_of(components.begin(), components.end(), [obj](const auto& r) { return r.get() == obj; })) return;
    advancedTo_.resize(components.size(), Now());
    components.emplace_back(obj);
    advancedTo_.push_back(Now());
    TakeOver(*obj);
}

void SpineOptimize::TakeOver(engine::GameObject& obj) {
    auto* figure = obj.GetComponent<skeleton::SkeletonAnimation>();
    if (figure == nullptr) return;
    figure->Initialize(false);
    figure->manualUpdate = true;
    if (skeleton::SkeletonInstance* body = figure->instance()) {
        // Its first pose shows at once.
        body->SkipRequestedMesh();
        body->Advance(0);
        body->RequestMesh();
    }
}

double SpineOptimize::Now() const { return world().clock().time() - heldSeconds_; }

void SpineOptimize::Update() {
    const float frame = world().clock().deltaTime();
    if (engine::EffectsHold::IsHeld(world())) {
        // The skeletons stand: the held time is left out of theirs, so nobody catches up afterwards.
        heldSeconds_ += frame;
        return;
    }
    deltaTime += (frame - deltaTime) * kSpineSmoothing;
    fps = deltaTime > 0 ? 1 / deltaTime : 0;
    const double frames = deltaTime > 0 ? std::floor(static_cast<double>(fps) * timeBetweenFrames) - 1 : kSpineMaxFramesBetween;
    FramesBetween = static_cast<std::int32_t>(std::clamp(frames, -1.0, kSpineMaxFramesBetween));
    if (!(timeBetweenFrames > 0)) return;

    accumulator += frame;
    accumulator2 += frame;
    const bool tick = accumulator > timeBetweenFrames;
    if (tick) accumulator = std::fmod(accumulator, timeBetweenFrames);

    FramesCalcInterval = FramesBetween - 2;
    const auto count = static_cast<std::int32_t>(components.size());
    bool advance = tick;
    if (count <= FramesCalcInterval) {
        i_koef = 0;
        StartAlg = false;
    } else if (!tick) {
        advance = StartAlg;
    } else if (FramesCalcInterval >= 1 && !StartAlg) {
        i_koef = 0;
        i_to_koef = FramesCalcInterval;
        StartAlg = true;
        frames_on_i = (count + FramesBetween - 2) / (FramesBetween - 1);
    }

    if (advance) {
        if (tick) {
            time = Now();
            updateDelta = static_cast<float>(time - timeOfLastUpdate);
            if (!StartAlg) {
                i_koef = 0;
                frames_on_i = count;
            }
        }
        AdvanceBatch();
        doLateUpdate = true;
        i_start = i_koef * frames_on_i;
        i_end = std::min(static_cast<std::int32_t>(components.size()), frames_on_i * (i_koef + 1));
        if (tick) {
            timeOfLastUpdate = time;
            if (accumulator2 > 1) accumulator2 = 0;
        }
    }

    if (i_koef > i_to_koef) {
        StartAlg = false;
        i_koef = 0;
    } else if (StartAlg) {
        ++i_koef;
    }
    const float skeletons = static_cast<float>(components.size());
    timeBetweenFrames = std::max(skeletons * kSpineSecondsPerSkeleton, 1.0f) / kSpineTicksPerSecond;
}

void SpineOptimize::Drop(std::size_t i) {
    components.erase(components.begin() + static_cast<std::ptrdiff_t>(i));
    advancedTo_.erase(advancedTo_.begin() + static_cast<std::ptrdiff_t>(i));
}

void SpineOptimize::AdvanceBatch() {
    // Entries put into `components` from outside (the scene, tests) start from now.
    advancedTo_.resize(components.size(), Now());
    const std::size_t end = static_cast<std::size_t>(frames_on_i) * static_cast<std::size_t>(i_koef + 1);
    std::size_t i = static_cast<std::size_t>(i_koef) * static_cast<std::size_t>(frames_on_i);
    while (i < std::min(components.size(), end)) {
        skeleton::SkeletonAnimation* figure = SpineFigureOf(components[i]);
        if (figure == nullptr) {
            // Gone: the next entry moves into this place and is looked at next, so nobody misses a turn.
            Drop(i);
            continue;
        }
        const double from = std::min(advancedTo_[i], time);
        if (skeleton::SkeletonInstance* body = figure->instance()) {
            // Its mesh is asked for again after this frame's updates; the one owed from before is not drawn.
            body->SkipRequestedMesh();
            body->Advance(static_cast<float>(time - from));
        }
        advancedTo_[i] = time;
        ++i;
    }
}

void SpineOptimize::LateUpdate() {
    if (!doLateUpdate) return;
    doLateUpdate = false;
    advancedTo_.resize(components.size(), Now());
    std::size_t i = static_cast<std::size_t>(std::max(i_start, 0));
    const std::size_t end = static_cast<std::size_t>(std::max(i_end, 0));
    while (i < std::min(components.size(), end)) {
        skeleton::SkeletonAnimation* figure = SpineFigureOf(components[i]);
        if (figure == nullptr) {
            Drop(i);
            continue;
        }
        // Built when a frame is drawn, from the skeleton as it stands now.
        if (skeleton::SkeletonInstance* body = figure->instance()) body->RequestMesh();
        ++i;
    }
}

}  // namespace holdout
