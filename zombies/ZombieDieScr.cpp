/*
 * Plays out a corpse's last seconds as a chain of delayed calls: Start sets the first tint,
 * ReturnColor begins the fade and MinusColor calls itself again until the opacity is used up.
 * Removal runs on a separate timer.
 */
#include "zombies/ZombieDieScr.h"

#include "effects/SpineOptimize.h"
#include "platform/engine/World.h"
#include "platform/skeleton/SkeletonComponent.h"

namespace holdout {

namespace {

constexpr float kFadeStep = 0.05f;
constexpr float kFadeSeconds = 0.2f;

}  // namespace

void ZombieDieScr::Start() {
    auto* figure = gameObject().GetComponent<skeleton::SkeletonComponent>();
    if (auto* body = figure != nullptr ? figure->instance() : nullptr) {
        body->SetAnimation(0, DieAnim, false);
        body->SetTimeScale(1);
    }
    // The fade has to finish before this timer: 0.5 s plus 20 steps of 0.2 s is 4.5 s, so a much
    // longer fade would be cut off.
    Invoke("Destroy", kLifeSeconds);
    if (SpineOptimize* optimiser = SpineOptimize::Of(world())) optimiser->AddSpineObject(&gameObject());
    Tint(1, 0.2f, 0.2f, 1);
    Invoke("ReturnColor", 0.3f);
}

void ZombieDieScr::ReturnColor() {
    Tint(0.5f, 0.5f, 0.5f, 1);
    _alpha = 1;
    Invoke("MinusColor", kFadeSeconds);
}

void ZombieDieScr::MinusColor() {
    Tint(0.5f, 0.5f, 0.5f, _alpha);
    // The tint is set before the opacity drops, so the last call still shows the final value.
    if (_alpha > 0) {
        _alpha -= kFadeStep;
        Invoke("MinusColor", kFadeSeconds);
    }
}

void ZombieDieScr::Destroy() { world().Destroy(&gameObject()); }

void ZombieDieScr::Tint(float r, float g, float b, float a) {
    auto* figure = gameObject().GetComponent<skeleton::SkeletonComponent>();
    if (auto* body = figure != nullptr ? figure->instance() : nullptr) body->SetColor({r, g, b, a});
}

void ZombieDieScr::Register(engine::Registry& r) {
    r.Add<ZombieDieScr>("ZombieDieScr")
        .field("DieAnim", &ZombieDieScr::DieAnim)
        .method("ReturnColor", &ZombieDieScr::ReturnColor)
        .method("MinusColor", &ZombieDieScr::MinusColor)
        .method("Destroy", &ZombieDieScr::Destroy);
}

}  // namespace holdout
