/*
 * Shows a zombie of the server on the other device and lets it act there. UpdateMe moves the
 * figure to target and picks idle or walk, while the figure's "Attack" event leads to Strike,
 * which picks the nearest hero or item and hits it. _Destroy replaces the copy with a corpse, pays
 * its Cost and leaves its drops. Start has to run first, as it fills the controller reference, the
 * hero list and the event index that the other methods use.
 */
#include "twodevice/ZombieBScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "defences/ItemScr.h"
#include "effects/SpineOptimize.h"
#include "heroes/HeroScr.h"
#include "platform/audio/AudioManager.h"
#include "platform/engine/World.h"
#include "platform/skeleton/Event.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/TrackEntry.h"
#include "toolkit/UniScrs.h"
#include "twodevice/HeroBScr.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace holdout {

namespace {

// A squared distance: the search for something to strike ends at about 316 units.
constexpr float kStrikeSearchSqr = 100000;
// Applied to the squared attack distance, so the reach grows by about 1.58, not 2.5: an
// AttackDistance of 100 gives 25000, or some 158 units.
constexpr float kReachFactor = 2.5f;
constexpr std::int32_t kKindWithExtra = 8;

/// Copy and corpse templates of zombie kinds 1 to 10 in the general controller's ZombiesB.
constexpr std::array<std::size_t, 10> kCopies{0, 3, 5, 7, 9, 15, 17, 19, 21, 23};
// Runs parallel to kCopies, and each corpse directly follows its copy: kind 6 has its copy at 15
// and its corpse at 16. Change both tables together.
constexpr std::array<std::size_t, 10> kCorpses{1, 4, 6, 8, 10, 16, 18, 20, 22, 24};

// Covers a share of the gap that depends on the frame time: a quarter at 1/60 s, all of it from
// 1/15 s on. The clamp keeps a long frame from overshooting.
engine::Vector3 Towards(const engine::Vector3& from, const engine::Vector3& to, float dt) {
    const float f = std::clamp(dt * 15.0f, 0.0f, 1.0f);
    return from + (to - from) * f;
}

}  // namespace

// Kinds count from 1; one outside 1 to 10 gets the template of kind 1 instead of reading past the
// table.
std::size_t ZombieBScr::CopyTemplate(std::int32_t kind) {
    return kind >= 1 && kind <= 10 ? kCopies[static_cast<std::size_t>(kind - 1)] : kCopies[0];
}

std::size_t ZombieBScr::CorpseTemplate(std::int32_t kind) {
    return kind >= 1 && kind <= 10 ? kCorpses[static_cast<std::size_t>(kind - 1)] : kCorpses[0];
}

// Heroes is gathered here once, so Strike chooses among the heroes present at this moment. Until
// StartPos fires a second later, UpdateMe puts the copy right on its target instead of gliding.
void ZombieBScr::Start() {
    engine::World& w = world();
    if (GeneralScr* general = GeneralScr::Of(w)) _GeneralScr = general;
    Heroes.clear();
    for (engine::GameObject* h : w.FindGameObjectsWithTag("Heroes")) Heroes.emplace_back(h);
    if (auto* figure = gameObject().GetComponent<skeleton::SkeletonAnimation>()) {
        if (auto* body = figure->instance()) eventData = body->data().FindEventIndex("Attack");
        figure->AddEventListener(
            "Attack",
            [this](const skeleton::TrackEntry& entry, const skeleton::Event& e) { HandleAnimationStateEvent(entry, e); },
            this);
    }
    if (SpineOptimize* optimiser = SpineOptimize::Of(w)) optimiser->AddSpineObject(&gameObject());
    Invoke("ZombieCry", w.random().Range(5.0f, 30.0f));
    Invoke("StartPos", 1.0f);
}

void ZombieBScr::UpdateMe() {
    engine::GameObject* me = &gameObject();
    flash_.Show(me->GetComponent<skeleton::SkeletonAnimation>(), world().clock().frameCount());
    UniScrs::SetAnimFlipX(me, isFlipX);
    engine::Transform& t = transform();
    const engine::Vector3 p = t.position();
    const engine::Vector3 gap = target - p;
    // The walk starts only out of idle, so a strike or other animation under way is not cut short
    // by movement.
    if (!IdleAnim.empty() && UniScrs::isAnimName(me, IdleAnim) && gap.sqrMagnitude() > 0 && !WalkAnim.empty()) {
        UniScrs::SetAnim(me, WalkAnim, true, 1);
    }
    // A finished animation falls back to idle; if the target is still ahead, the check above turns
    // that into a walk on the next update.
    if (!IdleAnim.empty() && UniScrs::isAnimComplete(me)) UniScrs::SetAnim(me, IdleAnim, true, 1);
    const float d2 = gap.x * gap.x + gap.y * gap.y;
    // Only x and y count here. A gap of kGlideSqr or more is jumped, not glided across.
    if (d2 < kGlideSqr && isStartPos) {
        t.setPosition(Towards(p, target, world().clock().deltaTime()));
    } else {
        t.setPosition(target);
    }
}

// Only a change acts, so the same value arriving again does not restart the flash. The red tint
// stays until false comes.
void ZombieBScr::SetMig(bool isMig) {
    if (isMig == Mig) return;
    Mig = isMig;
    if (Mig) {
        // The server's zombie was hit: its white flash shows here too.
        flash_.Strike(world().clock().frameCount());
        flash_.Show(gameObject().GetComponent<skeleton::SkeletonAnimation>(), world().clock().frameCount());
        UniScrs::SetAnimColor(&gameObject(), 1, 0.2f, 0.2f, 1);
    } else {
        UniScrs::SetAnimColor(&gameObject(), 1, 1, 1, 1);
    }
}

void ZombieBScr::StartPos() { isStartPos = true; }

void ZombieBScr::ZombieCry() {
    engine::World& w = world();
    // Scheduled before the checks below, so that a muted game or a missing clip skips one cry
    // without ending the series.
    Invoke("ZombieCry", w.random().Range(5.0f, 30.0f));
    GeneralScr* general = _GeneralScr.get();
    if (general == nullptr || !general->isSound) return;
    const int cue = Cue::ZombieCryFirst + w.random().Range(0, Cue::ZombieVariants);
    if (cue >= static_cast<int>(general->Sounds.size())) return;
    CryClip = general->Sounds[static_cast<std::size_t>(cue)];
    audio::AudioManager* audio = w.service<audio::AudioManager>();
    if (audio != nullptr && CryClip && !audio->IsPlayingAsSound(CryClip.value)) audio->PlayOnce(CryClip.value, 1.0f, false);
}

void ZombieBScr::HandleAnimationStateEvent(const skeleton::TrackEntry&, const skeleton::Event& e) {
    // Once _Destroy has run, a late event of the animation no longer strikes.
    if (e.data != eventData || removed_) return;
    Strike();
}

// Keeps the nearest candidate in ObjFinded. Heroes are considered before items and the comparison
// is strict, so at equal distance the hero is struck.
void ZombieBScr::Strike() {
    MinDistance = kStrikeSearchSqr;
    ObjFinded = nullptr;
    const engine::Vector3 p = transform().position();
    auto consider = [&](engine::GameObject* candidate) {
        if (candidate == nullptr) return;
        const float sqr = UniScrs::SqrtDistance2(candidate->transform().position(), p);
        if (sqr < MinDistance) {
            MinDistance = sqr;
            ObjFinded = candidate;
        }
    };
    for (const auto& ref : Heroes) {
        engine::GameObject* h = ref.get();
        if (h == nullptr) continue;
        const auto* hero = h->GetComponent<HeroScr>();
        const auto* mirror = h->GetComponent<HeroBScr>();
        // A hero counts while alive, whether it is played here (HeroScr) or is a copy (HeroBScr).
        if ((hero != nullptr && !hero->isDie) || (mirror != nullptr && !mirror->isDie)) consider(h);
    }
    GeneralScr* general = _GeneralScr.get();
    if (general != nullptr) {
        for (const auto& ref : general->FindedItems) consider(ref.get());
    }
    engine::GameObject* found = ObjFinded.get();
    if (found == nullptr) return;
    auto strikeCue = [&] {
        if (general == nullptr) return;
        general->PlaySound(Cue::ZombieStrikeFirst + world().random().Range(0, Cue::ZombieStrikeVariants));
    };
    if (found->CompareTag("Heroes")) {
        auto* hero = found->GetComponent<HeroScr>();
        // When the nearest is a hero's copy, the strike ends here without damage or sound; Hp is
        // taken only from a HeroScr.
        if (hero == nullptr || hero->IsShieldOn) return;
        const engine::Vector3 away = found->transform().position() - p;
        const float reach = AttackDistance * AttackDistance * kReachFactor;
        if (UniScrs::SqrtDistance2(found->transform().position(), p) >= reach) return;
        const float length = std::sqrt(away.x * away.x + away.y * away.y);
        // The push is a unit direction times DmgPower, added to what the hero has already
        // gathered: an offset of (3, 4) gives (0.6, 0.8). Standing on the same spot gives no
        // direction, and the check avoids dividing by zero.
        if (length > 0) hero->DmgPowerGet = hero->DmgPowerGet + engine::Vector3{away.x / length, away.y / length, 0} * DmgPower;
        hero->ZombieHit();
        float damage = Dmg;
        const auto& spells = general != nullptr ? general->SpellsArray : std::vector<std::int32_t>{};
        // The two reductions multiply, and the fraction is dropped at the end: a Dmg of 10 with
        // both becomes 7.2 and costs 7 Hp. The size checks allow for a shorter spell list.
        if (spells.size() > 8 && spells[8] == 1) damage *= 0.8f;
        if (spells.size() > 13 && spells[13] == 1) damage *= 0.9f;
        hero->Hp -= std::trunc(damage);
        strikeCue();
    } else if (found->CompareTag("Items")) {
        // An item has no reach test of its own; the search radius is its limit.
        if (auto* item = found->GetComponent<ItemScr>()) item->ZombieHit();
        strikeCue();
    }
}

void ZombieBScr::_Destroy() {
    if (removed_) return;
    // Set before anything is created, so a second call cannot leave another corpse or pay Cost
    // again.
    removed_ = true;
    engine::World& w = world();
    engine::GameObject* me = &gameObject();
    const engine::Vector3 p = transform().position();
    GeneralScr* general = _GeneralScr.get();
    if (general != nullptr) {
        const std::size_t corpse = CorpseTemplate(TypeZombie);
        if (corpse < general->ZombiesB.size()) {
            Trup = UniScrs::CreateObject(w, general->ZombiesB[corpse], p, 0, false);
        } else {
            spdlog::error("no corpse template {} for a zombie copy of kind {}", corpse, TypeZombie);
        }
        if (engine::GameObject* trup = Trup.get()) {
            // The corpse takes the copy's skin only for kinds that CorpseWearsLook accepts and
            // with an index inside RandomScins; otherwise it keeps the template's look.
            if (CorpseWearsLook(TypeZombie) && ScinIndex >= 0 && ScinIndex < static_cast<std::int32_t>(RandomScins.size())) {
                UniScrs::SetSkin(trup, RandomScins[static_cast<std::size_t>(ScinIndex)]);
            }
            // Read from the figure, so the corpse faces the way the copy was last drawn, even if
            // isFlipX has changed since.
            UniScrs::SetAnimFlipX(trup, UniScrs::GetAnimFlipX(me));
        }
        // Paid even when no corpse could be made.
        general->Money += static_cast<float>(Cost);
    }
    if (MoneyObj) UniScrs::CreateObject(w, MoneyObj, p + engine::Vector3{0, 100, 0}, 0, false);
    // Only the first entry of DopObjs is used.
    if (TypeZombie == kKindWithExtra && !DopObjs.empty() && DopObjs.front()) UniScrs::CreateObject(w, DopObjs.front(), p, 0, false);
    w.Destroy(me);
}

// StartPos and ZombieCry are also passed to Invoke as strings, so a renamed method must change in
// both places.
void ZombieBScr::Register(engine::Registry& r) {
    r.Add<ZombieBScr>("ZombieBScr")
        .field("TypeZombie", &ZombieBScr::TypeZombie)
        .field("ScinIndex", &ZombieBScr::ScinIndex)
        .field("IdleAnim", &ZombieBScr::IdleAnim)
        .field("WalkAnim", &ZombieBScr::WalkAnim)
        .field("AttackAnim", &ZombieBScr::AttackAnim)
        .field("ShootAnim", &ZombieBScr::ShootAnim)
        .field("AttackDistance", &ZombieBScr::AttackDistance)
        .field("Dmg", &ZombieBScr::Dmg)
        .field("DmgPower", &ZombieBScr::DmgPower)
        .field("Cost", &ZombieBScr::Cost)
        .field("target", &ZombieBScr::target)
        .field("isFlipX", &ZombieBScr::isFlipX)
        .field("Mig", &ZombieBScr::Mig)
        .field("RandomScins", &ZombieBScr::RandomScins)
        .field("MoneyObj", &ZombieBScr::MoneyObj)
        .field("DopObjs", &ZombieBScr::DopObjs)
        .method("_Destroy", &ZombieBScr::_Destroy)
        .method("StartPos", &ZombieBScr::StartPos)
        .method("ZombieCry", &ZombieBScr::ZombieCry);
}

}  // namespace holdout
