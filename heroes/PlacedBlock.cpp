/*
 * Drives a placement preview by two things at once: trigger contacts and a timed end. Contacts
 * move _count, and Update turns the material's look back to free when the count is 0. Start sets
 * off a chain of calls by name, StartMig, then Mig and Destroy, and those names match the method
 * strings registered at the end.
 */
#include "heroes/PlacedBlock.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "heroes/CanvasScr.h"
#include "platform/engine/World.h"
#include "toolkit/UniScrs.h"

namespace holdout {

namespace {

constexpr const char* kTypeColor = "_TypeColor";
/// Where the preview stands from its holder, by the way the hero faces.
constexpr float kAheadRight = 195;
constexpr float kAheadLeft = -225;

}  // namespace

// The renderer is kept as soon as the preview exists: a contact can arrive before its start.
void PlacedBlock::Awake() { _material = gameObject().GetComponent<ui::SpriteRenderer>(); }

void PlacedBlock::Start() {
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
    if (CanvasScr* canvas = CanvasScr::Of(world())) _CanvasScr = canvas;
    Invoke("StartMig", kBlinkAfterSeconds);
}

void PlacedBlock::Update() {
    // The exit handler only lowers the count, so the look returns to free here, on the next
    // update.
    if (_count == 0) SetTypeColor(0);
    const engine::Transform* holder = transform().parent();
    if (holder == nullptr) return;
    const engine::Transform* hero = holder->parent();
    const bool mirrored = hero != nullptr && UniScrs::GetAnimFlipX(&hero->gameObject());
    // The two offsets differ in size: a holder at x 1000 puts the preview at 1195, or at 775 when
    // the hero is mirrored.
    transform().setPosition(holder->position() + engine::Vector3{mirrored ? kAheadLeft : kAheadRight, 0, 0});
}

void PlacedBlock::OnTriggerEnter2D(engine::Component&) {
    SetTypeColor(1);
    ++_count;
}

void PlacedBlock::OnTriggerExit2D(engine::Component&) {
    // An exit without its enter (a contact begun before this component woke) never goes below free.
    if (_count > 0) --_count;
}

// Counted from Start, the preview hides at 5 s, Mig first shows it again at 5.25 s, and Destroy
// runs at 8 s.
void PlacedBlock::StartMig() {
    if (auto* renderer = _material.get()) renderer->setEnabled(false);
    Invoke("Mig", kBlinkSeconds);
    Invoke("Destroy", kGoneAfterBlinkingSeconds);
}

void PlacedBlock::Mig() {
    // Reschedules itself on each run, so the blinking has no end of its own and lasts until the
    // object is gone.
    Invoke("Mig", kBlinkSeconds);
    if (auto* renderer = _material.get()) renderer->setEnabled(!renderer->enabled());
}

void PlacedBlock::Destroy() {
    const engine::Vector3 at = transform().position();
    if (GeneralScr* general = _GeneralScr.get()) {
        if (!general->ParticlesObj.empty()) UniScrs::CreateObject(world(), general->ParticlesObj[0], at, 0, false);
        general->PlaySound(Cue::Poof);
    }
    world().Destroy(&gameObject());
    if (CanvasScr* canvas = _CanvasScr.get()) canvas->ShowAcceptBuildBt(HeroIdx, false);
}

std::int32_t PlacedBlock::TypeColor() const {
    const ui::SpriteRenderer* renderer = _material.get();
    return renderer != nullptr ? renderer->material.GetInt(kTypeColor) : 0;
}

void PlacedBlock::SetTypeColor(std::int32_t value) {
    if (auto* renderer = _material.get()) renderer->material.SetInt(kTypeColor, value);
}

void PlacedBlock::Register(engine::Registry& r) {
    r.Add<PlacedBlock>("PlacedBlock")
        .field("_count", &PlacedBlock::_count)
        .field("HeroIdx", &PlacedBlock::HeroIdx)
        .method("StartMig", &PlacedBlock::StartMig)
        .method("Mig", &PlacedBlock::Mig)
        .method("Destroy", &PlacedBlock::Destroy);
}

}  // namespace holdout
