/*
 * Lowers a supply box to a randomly drawn height, then runs its removal through timers. Frame
 * moves it until landing and schedules StartMig, which starts the blinking of Mig and sets the
 * final Destroy. Unless taken earlier, the box goes 10 + 4 = 14 seconds after landing.
 */
#include "heroes/BoxScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "platform/ui/SpriteRenderer.h"

namespace holdout {

namespace {

constexpr float kLyingSeconds = 10;
constexpr float kBlinkSeconds = 4;
constexpr float kBlinkStep = 0.25f;

}  // namespace

void BoxScr::Begin() {
    RandomY = world().random().Range(-315.0f, -120.0f);
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
}

void BoxScr::Frame() {
    if (IsFalled) return;
    engine::Vector3 p = transform().position();
    // The box lands on the first frame that finds it below RandomY; it is not moved back up to
    // that height.
    if (p.y < RandomY) {
        IsFalled = true;
        if (engine::GameObject* engine = BoxEngineObj.get()) engine->SetActive(false);
        Invoke("StartMig", kLyingSeconds);
        return;
    }
    // Falls 120 units per second whatever the frame rate: a frame of 0.02 s lowers it by 2.4.
    p.y += world().clock().deltaTime() * -2 * 60;
    transform().setPosition(p);
}

void BoxScr::ToggleRenderers(bool toOpposite) {
    ui::SpriteRenderer* own = gameObject().GetComponent<ui::SpriteRenderer>();
    ui::SpriteRenderer* image = ImageObj ? ImageObj->GetComponent<ui::SpriteRenderer>() : nullptr;
    for (ui::SpriteRenderer* renderer : {own, image}) {
        // With toOpposite false both renderers are switched off, giving them the same state before
        // the toggling starts.
        if (renderer != nullptr) renderer->setEnabled(toOpposite ? !renderer->enabled() : false);
    }
}

void BoxScr::StartMig() {
    ToggleRenderers(false);
    Invoke("Mig", kBlinkStep);
    Invoke("Destroy", kBlinkSeconds);
}

void BoxScr::Mig() {
    Invoke("Mig", kBlinkStep);
    ToggleRenderers(true);
}

void BoxScr::Destroy() {
    // A pickup and the timer can both call this, so a box already destroyed must not puff again.
    if (gameObject().destroyed()) return;
    IsBusy = true;
    GeneralScr* general = _GeneralScr.get();
    if (general != nullptr && !general->ParticlesObj.empty()) {
        if (const engine::Template* puff = general->ParticlesObj[0].get()) {
            world().Instantiate(*puff, transform().position(), {});
        }
    }
    if (general != nullptr) general->PlaySound(Cue::Poof);
    world().Destroy(&gameObject());
}

void BoxScr::Register(engine::Registry& r) {
    r.Add<BoxScr>("BoxScr")
        .field("Type", &BoxScr::Type)
        .field("IsFalled", &BoxScr::IsFalled)
        .field("BoxEngineObj", &BoxScr::BoxEngineObj)
        .field("ImageObj", &BoxScr::ImageObj)
        .field("IsBusy", &BoxScr::IsBusy)
        .method("StartMig", &BoxScr::StartMig)
        .method("Mig", &BoxScr::Mig)
        .method("Destroy", &BoxScr::Destroy);
}

}  // namespace holdout
