/*
 * Runs one zombie from spawn to death: it chases the nearest living hero, attacks in reach and
 * pays out when killed. Each frame UpdateMe picks the target, passes it to the MovingAvoidObject
 * that does the walking, then either approaches or starts an attack, and checks Hp last. An attack
 * only starts an animation; its Attack event later picks the victim and deals the damage or fires
 * a projectile. Timers set with Invoke run the reload, tint, cries and stuck checks beside this.
 * Start has to finish first, since ready_ holds back both the frame step and the event.
 */
#include "zombies/ZombieScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "core/HeroLife.h"
#include "core/HitTarget.h"
#include "core/StepSpeed.h"
#include "effects/HitFlash.h"
#include "effects/SpineOptimize.h"
#include "platform/audio/AudioManager.h"
#include "platform/engine/World.h"
#include "platform/skeleton/SkeletonComponent.h"
#include "toolkit/SharedObjects.h"
#include "toolkit/UniScrs.h"
#include "waves/GameManagerScr.h"
#include "zombies/CrowdIndex.h"
#include "zombies/EnemyBulletScr.h"
#include "zombies/HeroSearch.h"
#include "zombies/HitRules.h"
#include "zombies/MoveStep.h"
#include "zombies/MovingAvoidObject.h"

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {

// The children of a zombie template: 0 its hit box, 1 its mouth (where projectiles leave);
// anything after them was stuck to it during the fight.
constexpr int kMouthChild = 1;
constexpr int kOwnChildren = 2;
// The field zombies may walk in; y is bounded by the level's band.
constexpr float kMinX = -1240;
constexpr float kMaxX = 3100;
// Frames between crowd checks, and seconds between stuck checks.
constexpr std::int32_t kCrowdFrames = 10;
constexpr float kStuckSeconds = 5;
// The attack event reaches heroes within 2.5 x the squared reach, and looks no farther than this.
constexpr float kAttackReachFactor = 2.5f;
constexpr float kAttackSearchSqr = 1000000;
// Self-destroying kind.
constexpr std::uint8_t kKamikaze = 8;

const engine::Color kHitTint{1, 0.2f, 0.2f, 1};
const engine::Color kNoTint{1, 1, 1, 1};

void Tint(skeleton::SkeletonInstance* body, const engine::Color& c) {
    if (body != nullptr) body->SetColor({c.r, c.g, c.b, c.a});
}

}  // namespace

// ----- start -----

void ZombieScr::Start() {
    engine::World& w = world();
    engine::Transform& me = transform();
    figure_ = gameObject().GetComponent<skeleton::SkeletonComponent>();

    // Points from the mouth to the zombie's origin, which is why Muzzle subtracts it: with the
    // zombie at x 100 and the mouth at 70 this is 30, and the shot leaves at 70 unflipped or 130
    // flipped.
    if (engine::Transform* muzzle = me.GetChild(kMouthChild)) AddBulletPoint = me.position() - muzzle->position();
    if (GameManagerScr* manager = GameManagerScr::Of(w)) GmManagerScr = manager;
    // Random start, so that zombies spawned together do not all run their crowd check on the same
    // frame.
    Timer += w.random().Range(0, kCrowdFrames);
    BloodFloor = SharedObjects::Get(w, "BloodFloor");
    Heroes.clear();
    heroLinks_.clear();
    for (engine::GameObject* h : w.FindGameObjectsWithTag("Heroes")) {
        Heroes.emplace_back(h);
        HeroLink link;
        link.object = h;
        for (HeroLife* life : h->GetComponents<HeroLife>()) {
            // The Ref is tested before the raw HeroLife pointer is used, since a plain pointer
            // cannot tell that its component was destroyed.
            link.lives.push_back({engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(life)), life});
        }
        heroLinks_.push_back(link);
    }
    _MovingAvoidObject = gameObject().GetComponent<MovingAvoidObject>();

    // The skeleton update optimiser, when the level has one, takes over this skeleton's updates.
    if (SpineOptimize* optimiser = SpineOptimize::Of(w)) optimiser->AddSpineObject(&gameObject());

    MovingAvoidObject* mover = _MovingAvoidObject.get();
    // The speed is passed to the mover only in Start, so the random part has to be added first;
    // the attack distance is passed again each frame.
    WalkSpeed += w.random().Range(0.0f, 1.0f);
    AttackDistance += w.random().Range(0.0f, 10.0f);
    if (mover != nullptr) {
        mover->moveSpeed = WalkSpeed;
        mover->MinDistance = AttackDistance * AttackDistance;
    }

    if (GeneralScr* general = GeneralScr::Of(w)) _GeneralScr = general;
    const std::int32_t players = _GeneralScr ? _GeneralScr->PlayersCount : 1;
    // Half of the base health is added per extra player: 100 stays 100 for one player and becomes
    // 250 for four. Hp is then overwritten, whatever the template gave it.
    MaxHp += MaxHp * static_cast<float>(players - 1) * 0.5f;
    Hp = MaxHp;

    if (isHaveScines) {
        ScinIndex = UniScrs::RandomStringIndex(w.random(), RandomScins);
        if (auto* body = Body(); body != nullptr && !RandomScins.empty()) {
            body->SetSkin(RandomScins[static_cast<std::size_t>(ScinIndex)]);
        }
    }

    DeltaXYCenter = {0, DeltaYCenter, 0};
    if (mover != nullptr) mover->DeltaXYCenter = DeltaXYCenter;
    PrevPos = me.position();
    InvokeRepeating("CheckPos", kStuckSeconds, kStuckSeconds);

    if (auto* figure = figure_.get()) {
        // The event's index is looked up once, and the handler compares indexes instead of names.
        if (auto* body = figure->instance()) eventData = body->data().FindEventIndex("Attack");
        figure->AddEventListener(
            "Attack",
            [this](const skeleton::TrackEntry& entry, const skeleton::Event& e) { HandleAnimationStateEvent(entry, e); },
            this);
    }
    // UpdateMe squares AttackDistance again each frame but not this one, so a later change of
    // ZombiesDistance alone does not reach the crowd check.
    SqrZombiesDistance = ZombiesDistance * ZombiesDistance;
    SqrAttackDistance = AttackDistance * AttackDistance;
    Invoke("ZombieCry", w.random().Range(5.0f, 30.0f));

    obj = HeroSearch::FirstHero(w, counter);
    target = obj;
    ready_ = true;
}

// ----- the per-frame step -----

void ZombieScr::UpdateMe() {
    // False before Start and again after Die, so a zombie marked for removal does not act or die
    // twice.
    if (!ready_) return;
    flash_.Show(figure_.get(), world().clock().frameCount());
    MovingAvoidObject* mover = _MovingAvoidObject.get();
    SqrAttackDistance = AttackDistance * AttackDistance;
    // Keeps the mover's stop distance equal to the attack distance, so it stops walking where the
    // attack begins.
    if (mover != nullptr) mover->MinDistance = SqrAttackDistance;
    ++Timer;

    engine::GameObject* chased = GetTarget();
    target = chased;
    if (mover != nullptr) mover->target = chased;

    skeleton::SkeletonInstance* body = Body();
    if (chased == nullptr || Paused()) {
        if (body != nullptr) {
            // With separate idle and walk animations the change is immediate; when they share a
            // name, a running one-shot is left to finish first.
            if (IdleAnim != WalkAnim) {
                if (body->CurrentName(0) != IdleAnim) Play(IdleAnim, true);
            } else if (body->IsComplete(0) && body->CurrentName(0) != WalkAnim) {
                Play(WalkAnim, true);
            }
        }
    } else {
        engine::Transform& me = transform();
        const engine::Vector3 position = me.position();
        const engine::Vector3 aim = chased->transform().position() + DeltaXYCenter;
        if (UniScrs::SqrtDistance2(position, aim) > SqrAttackDistance) {
            Approach(position);
        } else {
            if (ShootBulletObj) {
                // A ranged zombie lines up with the hero's height and keeps its distance.
                const engine::Vector3 line{position.x + DeltaXYCenter.x, chased->transform().position().y + DeltaXYCenter.y,
                                           position.z + DeltaXYCenter.z};
                // Only y changes, as Start leaves the offset's x and z at 0. At WalkSpeed 4 and a
                // frame of 0.02 s the step is at most 4 units.
                me.setPosition(MoveStep::Towards(position, line, WalkSpeed * 50 * world().clock().deltaTime()));
            }
            StartAttack();
        }
        // Flipped means facing right; a hero straight above or below counts as right.
        if (body != nullptr) body->SetFlipX(chased->transform().position().x >= me.position().x);
    }

    // A finished attack or hit animation falls back to idle. StartAttack refuses while the attack
    // is current and ShowWalk may wait for idle, so without this the zombie could neither strike
    // again nor walk on.
    if (body != nullptr && body->IsComplete(0)) Play(IdleAnim, true);
    // Last in the frame, and outside the pause branch, so health used up by any cause ends in this
    // one place.
    if (Hp <= 0) Die();
}

// Works on a copy of the position, which is written back once at the end after the limits are
// applied.
void ZombieScr::Approach(engine::Vector3 position) {
    MovingAvoidObject* mover = _MovingAvoidObject.get();
    // The neighbour search runs at most once in ten frames; between runs CanMove and Point keep
    // the last decision.
    if (Timer >= kCrowdFrames) {
        CanMove = true;
        if (const GeneralScr* general = _GeneralScr.get()) {
            // The first zombie of the list that stands too close, found among the neighbours.
            const auto& list = general->FindedZombies;
            CrowdIndex& crowd = CrowdIndex::Of(world());
            crowd.Refresh(list, world().clock().frameCount());
            engine::Vector3 nearest;
            const bool crowded = crowd.FirstNear(position, std::sqrt(std::max(SqrZombiesDistance, 0.0f)), [&](std::size_t i) {
                const engine::GameObject* o = list[i].get();
                if (o == nullptr) return false;
                nearest = o->transform().position();
                // The list may hold this zombie too, so a neighbour at exactly the same position
                // is skipped.
                return nearest != position && UniScrs::SqrtDistance2(nearest, position) < SqrZombiesDistance;
            });
            if (crowded) {
                // Points 50 units away from the neighbour: one standing 30 units to the right
                // gives (-50, 0, 0).
                Point = (nearest - position).normalized() * -50.0f;
                CanMove = false;
            }
        }
        Timer = 0;
    }
    engine::Transform& me = transform();
    if (CanMove) {
        if (mover != nullptr) mover->ToggleOn = StopTime == 0;
    } else {
        if (mover != nullptr) mover->ToggleOn = false;
        position = MoveStep::TowardsXY(position, position + Point, StepSpeed::ThisFrame(WalkSpeed, world().clock()));
    }
    // Counts frames of approach only: it stands still while the level is held or the target is in
    // reach.
    if (StopTime > 0) --StopTime;
    const GeneralScr* general = _GeneralScr.get();
    const float minY = general != nullptr ? general->MapYMin : position.y;
    const float maxY = general != nullptr ? general->MapYMax : position.y;
    position.x = std::clamp(position.x, kMinX, kMaxX);
    // Unlike std::clamp this is defined when the lower limit exceeds the upper, and minY wins
    // then. Without a controller both limits are the current y, so y is unchanged.
    position.y = std::max(minY, std::min(position.y, maxY));
    position.z = 0;
    me.setPosition(position);
    ShowWalk();
}

// Walking replaces idle but not a running attack or hit animation, which plays to its end first.
void ZombieScr::ShowWalk() {
    skeleton::SkeletonInstance* body = Body();
    if (body == nullptr) return;
    if (IdleAnim != WalkAnim) {
        if (body->CurrentName(0) == IdleAnim) Play(WalkAnim, true);
    } else if (body->IsComplete(0) && body->CurrentName(0) != WalkAnim) {
        Play(WalkAnim, true);
    }
}

// Shares its cooldown with the contact attack in MovingAvoidObject: both clear IsCanAttack and
// rely on Reload to set it. With ReloadTime 2 the next start is possible 2 s later; with 0 only
// the running animation delays it.
void ZombieScr::StartAttack() {
    skeleton::SkeletonInstance* body = Body();
    if (body != nullptr && body->CurrentName(0) == AttackAnim) return;
    if (ReloadTime != 0 && !IsCanAttack) return;
    IsCanAttack = false;
    if (ReloadTime > 0) Invoke("Reload", ReloadTime);
    Play(AttackAnim, false);
    PlayCue(Cue::ZombieAttackStart);
}

// ----- target choice -----

bool ZombieScr::AliveAt(std::size_t index, bool& gone) const {
    const HeroLink& link = heroLinks_[index];
    // Separates a destroyed hero from one that exists but is dead, as both return false.
    gone = !link.object;
    if (gone) return false;
    // One living component is enough, and a hero without any counts as dead.
    for (const HeroLink::Life& l : link.lives) {
        if (l.component && !l.life->IsDead()) return true;
    }
    return false;
}

engine::GameObject* ZombieScr::GetTarget() {
    const engine::Vector3 position = transform().position();
    engine::GameObject* best = nullptr;
    float bestSqr = 1e11f;
    for (std::size_t i = 0; i < heroLinks_.size(); ++i) {
        bool gone = false;
        const bool alive = AliveAt(i, gone);
        if (gone) break;
        if (!alive) continue;
        engine::GameObject* h = heroLinks_[i].object.get();
        const float sqr = UniScrs::SqrtDistance2(h->transform().position(), position);
        // Strictly less, so of two heroes at the same distance the earlier in the list stays
        // chosen.
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = h;
        }
    }
    return best;
}

// ----- the attack event -----

void ZombieScr::HandleAnimationStateEvent(const skeleton::TrackEntry&, const skeleton::Event& e) {
    if (!ready_ || e.data != eventData || Paused()) return;
    // Holds the best squared distance so far; starting at the limit rules out candidates at 1000
    // units or more.
    MinDistance = kAttackSearchSqr;
    ObjFinded = nullptr;
    // Only marks the zombie as dead: the attack below can still land, and UpdateMe calls Die at
    // its next check.
    if (TypeZombie == kKamikaze) Hp = 0;

    const engine::Vector3 position = transform().position();
    auto consider = [&](engine::GameObject* candidate) {
        const float sqr = UniScrs::SqrtDistance2(candidate->transform().position(), position);
        if (sqr < MinDistance) {
            MinDistance = sqr;
            ObjFinded = candidate;
        }
    };
    for (std::size_t i = 0; i < heroLinks_.size(); ++i) {
        bool gone = false;
        if (AliveAt(i, gone)) consider(heroLinks_[i].object.get());
    }
    if (const GeneralScr* general = _GeneralScr.get()) {
        for (const auto& item : general->FindedItems) {
            if (engine::GameObject* o = item.get()) consider(o);
        }
    }
    engine::GameObject* found = ObjFinded.get();
    if (found == nullptr) return;

    const bool flipped = Body() != nullptr && Body()->flipX();
    if (found->CompareTag("Heroes")) {
        HitTarget* hero = found->GetComponent<HitTarget>();
        if (hero == nullptr || !hero->IsHero()) return;
        const float sqr = UniScrs::SqrtDistance2(position, found->transform().position() + DeltaXYCenter);
        // With AttackDistance 100 the limit is 25000 squared, about 158 units, so a hero who
        // stepped back a little during the swing can still be hit.
        if (sqr >= kAttackReachFactor * SqrAttackDistance) return;
        if (ShootBulletObj) {
            FireProjectile(flipped);
        } else if (!hero->IsShielded() && !hero->IsDown()) {
            // A shielded or downed hero is spared, yet the attack effect below still plays.
            HitHero(*hero, *found);
        }
        AttackEffect(flipped);
    } else if (found->CompareTag("Items")) {
        if (ShootBulletObj) {
            FireProjectile(flipped);
        } else if (HitTarget* item = found->GetComponent<HitTarget>()) {
            item->ZombieHit();
            item->TakeDamage(Dmg);
        }
        AttackEffect(flipped);
    }
}

void ZombieScr::HitHero(HitTarget& hero, const engine::GameObject& heroObject) {
    const GeneralScr* general = _GeneralScr.get();
    if (isFire) hero.Freeze(0);
    const engine::Vector3 away = heroObject.transform().position() - transform().position();
    hero.Push(away.normalized() * DmgPower);
    hero.ZombieHit();
    // Upgrades are applied here for direct hits: Dmg 50 against both armours gives 28.
    hero.TakeDamage(HitRules::Armoured(general, hero, Dmg));
    if (isAcid && !HitRules::ResistsAcid(general, hero)) hero.Burn(HitRules::kEffectFrames);
}

engine::Vector3 ZombieScr::Muzzle(bool flipped) const {
    const engine::Vector3 p = transform().position();
    const float s = flipped ? -1.0f : 1.0f;
    return {p.x - AddBulletPoint.x * s, p.y - AddBulletPoint.y, p.z - AddBulletPoint.z};
}

void ZombieScr::FireProjectile(bool flipped) {
    const engine::Template* t = ShootBulletObj.get();
    if (t == nullptr) return;
    engine::GameObject& shot = world().Instantiate(*t, Muzzle(flipped), engine::Quaternion{});
    bul = &shot;
    // 0 degrees when facing right, 180 when facing left.
    shot.transform().setLocalRotation(UniScrs::AngleFlipX(0, !flipped));
    if (auto* projectile = shot.GetComponent<EnemyBulletScr>()) projectile->Dmg = Dmg;
    PlayCue(Cue::ZombieSpit);
}

void ZombieScr::AttackEffect(bool flipped) {
    if (ShootAnimObj) {
        if (engine::GameObject* effect = UniScrs::CreateObject(world(), ShootAnimObj, Muzzle(flipped), 0, flipped)) {
            ShootAnimObjCreated = effect;
            engine::Transform& t = effect->transform();
            // As a child the effect moves with the zombie, and Die detaches it if it is still
            // there.
            t.SetParent(&transform(), true);
            t.setLocalScale(t.localScale() * ShootAnimScale);
        }
    }
    PlayCue(world().random().Range(Cue::ZombieStrikeFirst, Cue::ZombieStrikeFirst + Cue::ZombieStrikeVariants));
}

// ----- hits, death and the rest -----

void ZombieScr::BulletHit() {
    flash_.Strike(world().clock().frameCount());
    flash_.Show(figure_.get(), world().clock().frameCount());
    Tint(Body(), kHitTint);
    isMig = true;
    // A big zombie only changes colour: its animation is not interrupted and it keeps walking. Hp
    // is not touched here.
    if (!isBig) {
        Play(ShootAnim, false);
        StopTime = MaxStopTime;
    }
    Invoke("ReturnColor", 0.3f);
}

void ZombieScr::ReturnColor() {
    isMig = false;
    Tint(Body(), kNoTint);
}

void ZombieScr::Reload() { IsCanAttack = true; }

void ZombieScr::Die() {
    engine::World& w = world();
    engine::Transform& me = transform();
    // Stuck effects and blood outlive the zombie.
    while (me.childCount() > kOwnChildren) me.GetChild(kOwnChildren)->SetParent(nullptr, true);

    const engine::Vector3 position = me.position();
    if (const engine::Template* t = ZombieDie.get()) {
        engine::GameObject& corpse = w.Instantiate(*t, position, engine::Quaternion{});
        auto* figure = corpse.GetComponent<skeleton::SkeletonComponent>();
        if (auto* body = figure != nullptr ? figure->instance() : nullptr) {
            // Flip and skin are copied while this zombie still exists; the skin index is checked
            // against the list because it may not have been chosen.
            if (const auto* own = Body()) body->SetFlipX(own->flipX());
            if (isHaveScines && ScinIndex >= 0 && static_cast<std::size_t>(ScinIndex) < RandomScins.size()) {
                body->SetSkin(RandomScins[static_cast<std::size_t>(ScinIndex)]);
            }
        }
    }
    if (MoneyObj) UniScrs::CreateObject(w, MoneyObj, position + engine::Vector3{0, 100, 0}, 0, false);
    if (GeneralScr* general = _GeneralScr.get()) {
        general->Money += static_cast<float>(Cost);
        general->Money2 += static_cast<float>(Cost);
    }
    ready_ = false;
    w.Destroy(&gameObject());
}

// Kills are counted here and not in Die, so any removal during a running level counts; after a
// win, a defeat or while paused it does not.
void ZombieScr::OnDestroy() {
    // Leaving the level takes the wave director along: nothing is counted then.
    GameManagerScr* manager = GmManagerScr.get();
    if (manager == nullptr || manager->isWin || manager->isDef) return;
    if (_GeneralScr && _GeneralScr->isPaused) return;
    ++manager->KilledZombies;
    PlayCue(world().random().Range(Cue::ZombieDeathFirst, Cue::ZombieDeathFirst + Cue::ZombieVariants));
}

void ZombieScr::ZombieCry() {
    engine::World& w = world();
    // Scheduled before the early returns, so a muted level or a clip already playing does not end
    // the chain of cries.
    Invoke("ZombieCry", w.random().Range(5.0f, 30.0f));
    const GeneralScr* general = _GeneralScr.get();
    if (general == nullptr || !general->isSound) return;
    const std::int32_t cue = w.random().Range(Cue::ZombieCryFirst, Cue::ZombieCryFirst + Cue::ZombieVariants);
    if (cue < 0 || static_cast<std::size_t>(cue) >= general->Sounds.size()) return;
    CryClip = general->Sounds[static_cast<std::size_t>(cue)];
    audio::AudioManager* audio = w.service<audio::AudioManager>();
    if (audio != nullptr && CryClip.value && !audio->IsPlayingAsSound(CryClip.value)) audio->PlayOnce(CryClip.value);
}

void ZombieScr::CheckPos() {
    engine::Transform& me = transform();
    // The limit is squared: less than about 3.2 units moved since the last check counts as stuck,
    // and a random nudge of up to 10 units on each axis may free the zombie.
    if (target && UniScrs::SqrtDistance2(me.position(), PrevPos) < 10) {
        engine::Random& r = world().random();
        const float dx = r.Range(-10.0f, 10.0f);
        const float dy = r.Range(-10.0f, 10.0f);
        me.setPosition(me.position() + engine::Vector3{dx, dy, 0});
    }
    PrevPos = me.position();
}

// ----- helpers -----

skeleton::SkeletonComponent* ZombieScr::skeletonComponent() const {
    if (auto* figure = figure_.get()) return figure;
    return gameObject().GetComponent<skeleton::SkeletonComponent>();
}

skeleton::SkeletonInstance* ZombieScr::Body() const {
    skeleton::SkeletonComponent* figure = figure_.get();
    return figure != nullptr ? figure->instance() : nullptr;
}

bool ZombieScr::Paused() const {
    const GeneralScr* general = _GeneralScr.get();
    return general != nullptr && general->LevelHeld();
}

void ZombieScr::Play(const std::string& name, bool loop) {
    if (auto* body = Body()) {
        body->SetAnimation(0, name, loop);
        body->SetTimeScale(1);
    }
}

void ZombieScr::PlayCue(std::int32_t cue) const {
    if (GeneralScr* general = _GeneralScr.get()) general->PlaySound(cue);
}

void ZombieScr::Register(engine::Registry& r) {
    // The method names here match the strings given to Invoke and InvokeRepeating, so a rename has
    // to change both.
    r.Add<ZombieScr>("ZombieScr")
        .field("TypeZombie", &ZombieScr::TypeZombie)
        .field("IdleAnim", &ZombieScr::IdleAnim)
        .field("WalkAnim", &ZombieScr::WalkAnim)
        .field("AttackAnim", &ZombieScr::AttackAnim)
        .field("ShootAnim", &ZombieScr::ShootAnim)
        .field("WalkSpeed", &ZombieScr::WalkSpeed)
        .field("AttackDistance", &ZombieScr::AttackDistance)
        .field("ZombiesDistance", &ZombieScr::ZombiesDistance)
        .field("MaxHp", &ZombieScr::MaxHp)
        .field("Hp", &ZombieScr::Hp)
        .field("Dmg", &ZombieScr::Dmg)
        .field("DmgPower", &ZombieScr::DmgPower)
        .field("isBig", &ZombieScr::isBig)
        .field("isHaveScines", &ZombieScr::isHaveScines)
        .field("RandomScins", &ZombieScr::RandomScins)
        .field("ScinIndex", &ZombieScr::ScinIndex)
        .field("VVV", &ZombieScr::VVV)
        .field("ZombieDie", &ZombieScr::ZombieDie)
        .field("Blood", &ZombieScr::Blood)
        .field("isMig", &ZombieScr::isMig)
        .field("MaxStopTime", &ZombieScr::MaxStopTime)
        .field("DeltaYCenter", &ZombieScr::DeltaYCenter)
        .field("BloodObj", &ZombieScr::BloodObj)
        .field("BloodSprs", &ZombieScr::BloodSprs)
        .field("BloodOnFloor", &ZombieScr::BloodOnFloor)
        .field("Cost", &ZombieScr::Cost)
        .field("MoneyObj", &ZombieScr::MoneyObj)
        .field("DopObjs", &ZombieScr::DopObjs)
        .field("ShootAnimObj", &ZombieScr::ShootAnimObj)
        .field("ShootBulletObj", &ZombieScr::ShootBulletObj)
        .field("ShootAnimScale", &ZombieScr::ShootAnimScale)
        .field("ShootBulletScale", &ZombieScr::ShootBulletScale)
        .field("isAcid", &ZombieScr::isAcid)
        .field("isFire", &ZombieScr::isFire)
        .field("ReloadTime", &ZombieScr::ReloadTime)
        .field("IsCanAttack", &ZombieScr::IsCanAttack)
        .method("BulletHit", &ZombieScr::BulletHit)
        .method("ReturnColor", &ZombieScr::ReturnColor)
        .method("Reload", &ZombieScr::Reload)
        .method("ZombieCry", &ZombieScr::ZombieCry)
        .method("CheckPos", &ZombieScr::CheckPos);
}

}  // namespace holdout
