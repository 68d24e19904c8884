/*
 * Runs one hero, a player's or a bot's: movement, shots, pickups, barricade previews, status
 * effects, death and revival. Begin fills the tables and looks up the scene's objects; Frame then
 * takes its steps in a fixed order, working on the position and flags left by earlier ones. A shot
 * series is a chain of delayed calls: StartShoot marks it as running, and ShootCheck repeats Shoot
 * or ends it. Weapons count from 1 and table rows from 0, with Slot converting. A preview is open
 * while it hangs under the construct holder, which PendingPreview tests.
 */
#include "heroes/HeroScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "core/HeroKind.h"
#include "core/StateSink.h"
#include "effects/IceScr.h"
#include "heroes/BoxScr.h"
#include "heroes/BulletScr.h"
#include "heroes/CameraMove.h"
#include "heroes/CanvasScr.h"
#include "heroes/HeroChild.h"
#include "heroes/HeroMath.h"
#include "heroes/HeroHealthBar.h"
#include "heroes/PlacedBlock.h"
#include "platform/audio/AudioManager.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"
#include "toolkit/SharedObjects.h"
#include "toolkit/UniScrs.h"
#include "waves/GameManagerScr.h"
#include "zombies/ZombieScr.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace holdout {

namespace {

constexpr float kFieldMinX = -1040;
constexpr float kFieldMaxX = 3000;
/// Squared reach of sight (680 units) and of the burst (about 331.7 units).
constexpr float kSightSqr = 462400;
constexpr float kBurstSqr = 110000;
constexpr float kRayLength = 600;
/// Squared reach of a supply-box pickup (100 units).
constexpr float kBoxSqr = 10000;
constexpr float kReloadSeconds = 2;

// Single and Heavy fire one bullet, from Bullets[0] and Bullets[1]; Fan fires three at angles 0,
// 10 and -10. Burst and Ray create no bullet and hurt zombies directly.
enum class Pattern { Single, Fan, Burst, Ray, Heavy };

struct ShotKind {
    Pattern pattern;
    float shake;
    std::int32_t cue;
};

/// What a shot does, by weapon (rows) and hero kind (columns).
constexpr std::array<std::array<ShotKind, 4>, HeroScr::kWeapons> kShots{{
    {{{Pattern::Single, 2, Cue::Pistol}, {Pattern::Single, 2, Cue::Pistol},
      {Pattern::Single, 2, Cue::Pistol}, {Pattern::Single, 2, Cue::Pistol}}},
    {{{Pattern::Single, 2, Cue::Magnum}, {Pattern::Single, 2, Cue::SubmachineGun},
      {Pattern::Fan, 5, Cue::Shotgun}, {Pattern::Single, 2, Cue::Rifle}}},
    {{{Pattern::Fan, 5, Cue::Shotgun}, {Pattern::Fan, 5, Cue::Shotgun},
      {Pattern::Single, 2, Cue::Rifle}, {Pattern::Fan, 3, Cue::Shotgun}}},
    {{{Pattern::Single, 2, Cue::Rifle}, {Pattern::Single, 2, Cue::Rifle},
      {Pattern::Burst, 2, Cue::ElectricDischarge}, {Pattern::Single, 2, Cue::Rifle}}},
    {{{Pattern::Single, 2, Cue::MachineGun}, {Pattern::Burst, 2, Cue::Flamethrower},
      {Pattern::Ray, 1, Cue::Laser}, {Pattern::Fan, 3, Cue::Plasma}}},
    {{{Pattern::Single, 2, Cue::SniperRifle}, {Pattern::Fan, 2, Cue::DoubleBarrel},
      {Pattern::Heavy, 2, Cue::Cannon}, {Pattern::Heavy, 4, Cue::GrenadeLauncher}}},
}};

// Grows a table but does not shrink it: longer ones keep their extra entries, and new entries are
// zero or empty, so a short table can still be indexed by weapon slot.
template <class T>
void PadTo(std::vector<T>& v, std::size_t n) {
    if (v.size() < n) v.resize(n);
}

// Weapon 1 is slot 0 and weapon 6 is slot 5. A weapon of 0 would wrap to a huge index, so the
// caller must pass 1 or more.
std::size_t Slot(std::int32_t weapon) { return static_cast<std::size_t>(weapon - 1); }

engine::GameObject* Child(engine::GameObject& o, int index) {
    engine::Transform* t = o.transform().GetChild(index);
    return t != nullptr ? &t->gameObject() : nullptr;
}

bool Shown(engine::GameObject* o) { return o != nullptr && o->activeSelf(); }

void Show(engine::GameObject* o, bool shown) {
    if (o != nullptr) o->SetActive(shown);
}

/// Runs an operation of the effect's IceScr, when it has one.
void TellIce(engine::GameObject* o, void (IceScr::*operation)()) {
    if (o == nullptr) return;
    if (IceScr* ice = o->GetComponent<IceScr>()) (ice->*operation)();
}

void SetLabel(engine::GameObject& o, const std::string& text) {
    if (auto* label = o.GetComponentInChildren<ui::Text>(true)) label->text = text;
    if (auto* label = o.GetComponentInChildren<ui::WorldText>(true)) label->text = text;
}

}  // namespace

// ----- Start -----

void HeroScr::Begin() {
    // Comes first, because the refill loops below read the cap tables at indexes taken from the
    // size of the ammo tables.
    PadWeaponTables();
    if (!IsBot) {
        if (engine::GameObject* bar = NewHealthObj.get()) {
            // Kept as the scale of a full bar; ShowIndicators multiplies its x by the share of
            // health left.
            if (engine::GameObject* fill = Child(*bar, HeroChild::HealthFill)) StartNewHealthScale = fill->transform().localScale();
        }
    }
    if (CanvasScr* canvas = CanvasScr::Of(world())) _CanvasScr = canvas;
    for (std::size_t i = 0; i < WeaponClipAmmo.size(); ++i) WeaponClipAmmo[i] = WeaponClipMaxAmmo[i];
    for (std::size_t i = 0; i < WeaponAmmo.size(); ++i) WeaponAmmo[i] = WeaponMaxAmmo[i];
    HorizontalAxis = "Horizontal" + std::to_string(PlayerNumber);
    VerticalAxis = "Vertical" + std::to_string(PlayerNumber);
    if (!IsBot && PlayerNumber >= 1 && static_cast<std::size_t>(PlayerNumber) <= ColorSprites.size()) {
        if (engine::GameObject* marker = ColorObj.get()) {
            if (auto* renderer = marker->GetComponent<ui::SpriteRenderer>()) {
                renderer->sprite = ColorSprites[static_cast<std::size_t>(PlayerNumber - 1)];
            }
        }
    }
    DmgPowerGet = {};
    Hp = MaxHp;
    General = GeneralScr::ObjectOf(world());
    _GeneralScr = General ? General->GetComponent<GeneralScr>() : nullptr;
    if (GameManagerScr* manager = GameManagerScr::Of(world())) _GameManagerScr = manager;
    if (_GeneralScr && _GeneralScr->isMultiplayer && !_GeneralScr->isServer) {
        UniScrs::AnimAssetInit(&gameObject(), newScin);
    }
    WritePackage.emplace(10);
    _Camera = SharedObjects::MainCamera(world());
    // The bar is searched by interface, since its component class is not known here. The component
    // itself is stored, and healthBar() casts it back.
    for (const auto& c : gameObject().components()) {
        if (!c->destroyed() && dynamic_cast<HeroHealthBar*>(c.get()) != nullptr) {
            HpBar = c.get();
            break;
        }
    }
    if (!IsBot) {
        if (HeroHealthBar* bar = healthBar()) bar->InitHp(MaxHp, Hp);
    }
    CheckWeaponImageObj();
    if (TypeOfHero == HeroKind::Commando) {
        // One call is enough, as RegenerateHP schedules its own next run.
        if (HasUpgrade(Upgrade::Regeneration)) Invoke("RegenerateHP", 1);
        if (engine::GameObject* shield = Child(gameObject(), HeroChild::Shield)) ShieldLocalScale = shield->transform().localScale();
    }
    if (engine::GameObject* camera = _Camera.get()) _CameraMove = camera->GetComponent<CameraMove>();
}

void HeroScr::PadWeaponTables() {
    const auto n = static_cast<std::size_t>(kWeapons);
    PadTo(ShootAnimName, n);
    PadTo(StandAnimName, n);
    PadTo(WalkAnimName, n);
    PadTo(RunAnimName, n);
    PadTo(DieAnimName, n);
    PadTo(WeaponsName, n);
    PadTo(BulletOffset, n);
    PadTo(WeaponsTimeReload, n);
    PadTo(WeaponsDmg, n);
    PadTo(EffectDeltaX, n);
    PadTo(EffectDeltaY, n);
    PadTo(WeaponMaxAmmo, n);
    PadTo(WeaponClipMaxAmmo, n);
    // A clip or reserve never reaches past the weapon tables or their caps.
    WeaponAmmo.resize(std::max(WeaponAmmo.size(), n));
    WeaponClipAmmo.resize(std::max(WeaponClipAmmo.size(), n));
    // The caps must be at least as long as the ammo tables, since Begin and Frame index them
    // together. Caps added here are 0, so Begin sets those entries to 0.
    WeaponMaxAmmo.resize(std::max(WeaponMaxAmmo.size(), WeaponAmmo.size()));
    WeaponClipMaxAmmo.resize(std::max(WeaponClipMaxAmmo.size(), WeaponClipAmmo.size()));
    // With a clip size of 0 Reload would find no room, and CheckAmmo would refuse every shot of
    // the weapon that the others fall back to.
    if (WeaponClipMaxAmmo[0] < 1) {
        spdlog::warn("HeroScr: the sidearm's clip size {} is below 1; using 1", WeaponClipMaxAmmo[0]);
        WeaponClipMaxAmmo[0] = 1;
    }
}

// ----- The frame -----

void HeroScr::Frame() {
    // Weapon is a registered field that can be set from elsewhere, so it is brought back into
    // range before the steps below use it to index tables.
    if (Weapon < 1 || Weapon > kWeapons) {
        spdlog::warn("HeroScr: weapon {} does not exist; back to weapon 1", Weapon);
        Weapon = 1;
    }
    if (!IsBot) ShowIndicators();
    if (TypeOfHero == HeroKind::Commando) MirrorShield();
    // Reserves and health raised since the last frame are cut to their caps, health before the bar
    // shows it.
    for (std::size_t i = 0; i < WeaponAmmo.size(); ++i) WeaponAmmo[i] = std::min(WeaponAmmo[i], WeaponMaxAmmo[i]);
    Hp = std::min(Hp, MaxHp);
    if (!IsBot) {
        if (HeroHealthBar* bar = healthBar()) bar->SetHp(Hp);
    }
    ApplyKnockBack();
    // Reset before CountNearbyZombies adds to it. Move and Locomotion divide by it, so it must
    // start at 1, not 0.
    ZombiesToSlowSpeed = 1;
    FollowEffects();
    CountNearbyZombies();
    if (!isDie) {
        if (!Paused() && !IsBot) Move();
        CheckDeath();
    }
    KeepInField();
    // Tested anew, since CheckDeath may have set the flag a few lines above.
    if (!isDie) {
        LookForEnemy();
        // A visible enemy starts a series without the trigger. StartShoot is set first and stays
        // set until ShootCheck finds the trigger released, which keeps FireButton below from
        // starting a second chain.
        if (!StartShoot && IsSeeEnemy) {
            StartShoot = true;
            Shoot();
            Invoke("ShootCheck", ReloadTime);
        }
        if (!IsBot) Locomotion();
    }
    FireButton();
    if (!isDie) {
        CompleteBody();
    } else {
        TryRevive();
    }
    ResetShotOverlay();
    if (!isDie && !IsBot) StayInView();
}

// Updates a player's ammo label and health bar and, at the end, picks up boxes. Because Frame
// skips it for bots and a dead hero returns early, neither takes a box here.
void HeroScr::ShowIndicators() {
    engine::GameObject* health = NewHealthObj.get();
    engine::GameObject* ammo = AmmoTxObj.get();
    if (isDie) {
        Show(health, false);
        Show(ammo, false);
        return;
    }
    const std::int32_t w = weapon();
    if (ammo != nullptr) {
        if (w == 1) {
            Show(ammo, false);
        } else {
            Show(ammo, true);
            SetLabel(*ammo, std::to_string(WeaponClipAmmo[Slot(w)]));
        }
    }
    if (health != nullptr) {
        if (Hp < MaxHp) {
            Show(health, true);
            if (engine::GameObject* fill = Child(*health, HeroChild::HealthFill)) {
                // With 30 of 120 health the fill is a quarter of its full width.
                const float f = MaxHp != 0 ? Hp / MaxHp : 0;
                fill->transform().setLocalScale(
                    {f * StartNewHealthScale.x, StartNewHealthScale.y, StartNewHealthScale.z});
            }
        } else {
            Show(health, false);
        }
    }
    PickUpBoxes();
}

// Gathers the boxes anew on each call, reusing tagged_ as the buffer, and offers the hero those in
// reach that have fallen and are not busy. Several can be taken in one frame.
void HeroScr::PickUpBoxes() {
    Boxes.clear();
    world().FindGameObjectsWithTag("Boxes", tagged_);
    for (engine::GameObject* o : tagged_) Boxes.emplace_back(o);
    const engine::Vector3 me = transform().position();
    for (const auto& ref : Boxes) {
        engine::GameObject* o = ref.get();
        BoxScr* box = o != nullptr ? o->GetComponent<BoxScr>() : nullptr;
        if (box == nullptr || !box->IsFalled || box->IsBusy) continue;
        if (UniScrs::SqrtDistance2(o->transform().position(), me) >= kBoxSqr) continue;
        GetBoxType = box->Type;
        // A refused box is left in place and can be offered again next frame.
        if (TakeBox(box->Type)) box->Call("Destroy");
    }
}

// Applies a box by type: 1 to 3 are barricades, 4 to 8 are weapons 2 to 6, 9 heals and 10 refills
// the clip. False means that the box was not used, which is also the answer to any other type.
bool HeroScr::TakeBox(std::int32_t type) {
    if (type >= 1 && type <= 3) return TakeBarricadeBox(type);
    const std::int32_t w = weapon();
    const bool clipFull = WeaponClipAmmo[Slot(w)] >= WeaponClipMaxAmmo[Slot(w)];
    if (type >= 4 && type <= 8) {
        const std::int32_t k = type - 2;
        // A hero with weapon 4 and a full clip refuses the box for weapon 3; with a part-empty
        // clip it takes the box and switches down.
        if (w >= k && clipFull) return false;
        Weapon = k;
        // Filled before ChangeWeapon, which would drop straight back to weapon 1 if it found both
        // clip and reserve empty.
        WeaponClipAmmo[Slot(k)] = WeaponClipMaxAmmo[Slot(k)];
        ChangeWeapon();
        return true;
    }
    if (type == 9) {
        if (Hp >= MaxHp) return false;
        Hp = std::min(MaxHp, Hp + 30);
        return true;
    }
    if (type == 10) {
        if (w < 2 || clipFull) return false;
        WeaponClipAmmo[Slot(w)] = WeaponClipMaxAmmo[Slot(w)];
        return true;
    }
    return false;
}

bool HeroScr::TakeBarricadeBox(std::int32_t type) {
    if (!CheckConstruct()) return false;
    // Box types 1 to 3 become preview kinds 0 to 2. SetConstruct reports no result, so the lookup
    // below tells whether a preview was made.
    SetConstruct(type - 1);
    // A hero without a preview of that kind leaves the box for someone who has one.
    if (PendingPreview() == nullptr) return false;
    if (CanvasScr* canvas = _CanvasScr.get()) canvas->ShowAcceptBuildBt(PlayerNumber - 1, true);
    return true;
}

void HeroScr::MirrorShield() {
    if (engine::GameObject* shield = Child(gameObject(), HeroChild::Shield)) {
        const bool flipped = UniScrs::GetAnimFlipX(&gameObject());
        // Built from the stored scale and not from the current one, so repeated calls do not flip
        // the sign back and forth.
        shield->transform().setLocalScale(
            {flipped ? -ShieldLocalScale.x : ShieldLocalScale.x, ShieldLocalScale.y, 0});
    }
}

// Adds the push to the position and lets it fade: a push of 11 moves the hero 11, 10, then about
// 9.1 units, some 121 in all. The fading goes by frames, not by time.
void HeroScr::ApplyKnockBack() {
    transform().setPosition(transform().position() + DmgPowerGet);
    DmgPowerGet = DmgPowerGet / 1.1f;
}

// Counts the ice and acid timers down by one a frame and switches the effects at both ends. The
// Shown tests make a switch happen once, so IceStart runs when the ice appears and not on each
// frame it lasts.
void HeroScr::FollowEffects() {
    engine::GameObject& me = gameObject();
    engine::GameObject* ice = Child(me, HeroChild::IceFx);
    engine::GameObject* ice2 = Child(me, HeroChild::IceFx2);
    if (IceTime > 0) {
        --IceTime;
        if (ice != nullptr && !Shown(ice)) {
            Show(ice, true);
            Show(ice2, true);
            TellIce(ice, &IceScr::IceStart);
        }
    } else if (Shown(ice)) {
        TellIce(ice, &IceScr::IceEnd);
        Show(ice, false);
        Show(ice2, false);
    }
    engine::GameObject* acid = Child(me, HeroChild::AcidFx);
    engine::GameObject* acid2 = Child(me, HeroChild::AcidFx2);
    if (AcidTime >= 1) {
        --AcidTime;
        if (acid != nullptr && !Shown(acid)) {
            Show(acid, true);
            Show(acid2, true);
        }
    } else if (Shown(acid)) {
        TellIce(acid2, &IceScr::IceEnd);
        Show(acid, false);
        Show(acid2, false);
    }
}

// Adds 1 to ZombiesToSlowSpeed for each zombie in reach: with two nearby the divisor is 3 and the
// hero moves at a third of its speed. DistanceToSlowSpeed is compared with a squared distance.
void HeroScr::CountNearbyZombies() {
    if (FlagOn(3) || !_GeneralScr || HasUpgrade(Upgrade::CrowdNoSlowdown)) return;
    const engine::Vector3 me = transform().position();
    for (const auto& ref : _GeneralScr->FindedZombies) {
        const engine::GameObject* z = ref.get();
        if (z != nullptr && UniScrs::SqrtDistance2(me, z->transform().position()) < DistanceToSlowSpeed) {
            ZombiesToSlowSpeed += 1;
        }
    }
}

// Moves the hero by an amount per frame, not scaled by time. With WalkSpeed 6, the upgrade and one
// zombie near, a full axis gives 6 * 1.5 / 2 = 4.5 units, or 1.35 under ice.
void HeroScr::Move() {
    const engine::Vector2 axes = Axes();
    const engine::Vector3 input{axes.x, axes.y, 0};
    const float ice = IceTime != 0 ? 0.3f : 1.0f;
    engine::Vector3 p = transform().position();
    if (AcidTime != 0) {
        // Acid reverses the controls, and the speed upgrade does not count.
        p -= input * WalkSpeed / ZombiesToSlowSpeed * ice;
    } else {
        const float s = HasUpgrade(Upgrade::FasterMove) ? 1.5f : 1.0f;
        p += input * WalkSpeed * s / ZombiesToSlowSpeed * ice;
    }
    transform().setPosition(p);
}

void HeroScr::CheckDeath() {
    if (Hp > 0) return;
    isDie = true;
    // FollowEffects then sees the timer at 0 in the next frame and removes the ice.
    IceTime = 0;
    UniScrs::SetAnim(&gameObject(), DieAnimName[Slot(weapon())], false, 1);
}

void HeroScr::KeepInField() {
    engine::Vector3 p = transform().position();
    // Without the general controller both limits equal the current y, so y is left as it is.
    const float yMin = _GeneralScr ? _GeneralScr->MapYMin - 50 : p.y;
    const float yMax = _GeneralScr ? _GeneralScr->MapYMax : p.y;
    p.x = std::max(kFieldMinX, std::min(p.x, kFieldMaxX));
    p.y = std::max(yMin, std::min(p.y, yMax));
    p.z = 0;
    transform().setPosition(p);
}

// Decides whether Frame may fire on its own. One zombie is enough, so the search stops at the
// first that is ahead and either within reach or between the camera's edges in x. A zombie at
// exactly the hero's x is not ahead.
void HeroScr::LookForEnemy() {
    IsSeeEnemy = false;
    if (!_GeneralScr) return;
    const engine::Vector3 me = transform().position();
    for (const auto& ref : _GeneralScr->FindedZombies) {
        const engine::GameObject* z = ref.get();
        if (z == nullptr) continue;
        const engine::Vector3 at = z->transform().position();
        const bool near = UniScrs::SqrtDistance2(me, at) < kSightSqr ||
                          (at.x > _GeneralScr->CameraLeftBoard && at.x < _GeneralScr->CameraRightBoard);
        const bool ahead = IsRight ? at.x > me.x : at.x < me.x;
        if (near && ahead) {
            IsSeeEnemy = true;
            return;
        }
    }
}

void HeroScr::Locomotion() {
    engine::GameObject* me = &gameObject();
    const engine::Vector2 axes = Axes();
    const float m = axes.magnitude();
    const std::size_t w = Slot(weapon());
    const std::string body = UniScrs::GetAnimNameSet(me, 0);
    if (m > 0) {
        // The name of the current animation serves as the state: moving starts from a standing
        // pose, so a run is not restarted each frame. The names in StandAnimName must therefore
        // contain "Stand".
        if (body.find("Stand") != std::string::npos) {
            UniScrs::SetAnim(me, (IceTime != 0 ? WalkAnimName : RunAnimName)[w], true, 1);
        }
        UniScrs::SetAnimTimeScale(me, m * WalkSpeed / 10 / ZombiesToSlowSpeed);
        const bool right = axes.x > 0;
        // Move goes against the input under acid, so the facing is turned as well: pushing right
        // leaves IsRight false, and shots go left.
        if (AcidTime != 0) {
            UniScrs::SetAnimFlipX(me, right);
            IsRight = !right;
        } else {
            UniScrs::SetAnimFlipX(me, !right);
            IsRight = right;
        }
    } else if (body.find("Walk") != std::string::npos || body.find("Run") != std::string::npos) {
        UniScrs::SetAnim(me, StandAnimName[w], true, 1);
    }
}

void HeroScr::FireButton() {
    if (StartShoot || !isHeroShooting || isDie) return;
    StartShoot = true;
    Shoot();
    // The upgrade shortens the first wait: 0.4 s becomes 0.2 s. Later waits in a held series are
    // set by ShootCheck at the full ReloadTime.
    Invoke("ShootCheck", ReloadTime * (HasUpgrade(Upgrade::QuickTrigger) ? 0.5f : 1.0f));
}

void HeroScr::CompleteBody() {
    if (!UniScrs::isAnimCompleteSet(&gameObject(), 0)) return;
    UniScrs::SetAnim(&gameObject(), StandAnimName[Slot(weapon())], true, 1);
    isShooting = false;
}

// Brings a fallen hero back at full health where it lies, once TimeToWave is at least 1 and
// neither isDef nor isWin is set. The pose is left alone here; CompleteBody replaces it in a later
// frame when its animation has finished.
void HeroScr::TryRevive() {
    const GameManagerScr* manager = _GameManagerScr.get();
    if (manager == nullptr || manager->TimeToWave < 1 || manager->isDef || manager->isWin) return;
    isDie = false;
    Hp = MaxHp;
}

// Clears the shot animation that Shoot put on layer 1, once it has finished. It is recognised by
// name, so the entries of ShootAnimName must contain "Shoot".
void HeroScr::ResetShotOverlay() {
    engine::GameObject* me = &gameObject();
    if (UniScrs::isAnimCompleteSet(me, 1) && UniScrs::GetAnimNameSet(me, 1).find("Shoot") != std::string::npos) {
        UniScrs::AnimResetSet(me, 1);
    }
}

void HeroScr::StayInView() {
    const CameraMove* camera = _CameraMove.get();
    if (camera == nullptr) return;
    const float cameraX = camera->transform().position().x;
    const float half = camera->frustumWidth / 2;
    const float step = 500 * world().clock().deltaTime();
    engine::Vector3 p = transform().position();
    // The 60 units give the direction, while step sets the pace: at 0.02 s a frame it is 10 units.
    // With the view's left edge at 100, a hero at 140 moves to 150 and then keeps the margin of
    // 50.
    if (p.x - 50 < cameraX - half) p = HeroMath::MoveTowards(p, {p.x + 60, p.y, p.z}, step);
    if (p.x + 50 > cameraX + half) p = HeroMath::MoveTowards(p, {p.x - 60, p.y, p.z}, step);
    transform().setPosition(p);
}

// ----- Hit flash, health and shield -----

void HeroScr::ZombieHit() {
    if (auto* figure = gameObject().GetComponent<skeleton::SkeletonAnimation>()) {
        if (auto* instance = figure->instance()) instance->SetColor({1, 0.2f, 0.2f, 1});
    }
    isMig = true;
    Invoke("ReturnColor", 0.3f);
}

void HeroScr::ReturnColor() {
    isMig = false;
    UniScrs::SetAnimColor(&gameObject(), 1, 1, 1, 1);
}

void HeroScr::RegenerateHP() {
    // Scheduled before the test, so the chain goes on through death and heals again after a
    // revival. Each run adds a hundredth of MaxHp: 2.5 for 250.
    Invoke("RegenerateHP", 2);
    if (!isDie) Hp = std::min(MaxHp, Hp + MaxHp / 100);
}

// Blinks the shield by switching it every 0.15 s for as long as IsShieldOn is set. EndShield stops
// the chain by clearing that flag and hides the shield, whichever phase the blink was in.
void HeroScr::MigShield() {
    if (!IsShieldOn) return;
    Invoke("MigShield", 0.15f);
    if (engine::GameObject* shield = Child(gameObject(), HeroChild::Shield)) shield->SetActive(!shield->activeSelf());
}

void HeroScr::EndShield() {
    IsShieldOn = false;
    Show(Child(gameObject(), HeroChild::Shield), false);
}

// ----- Weapons -----

void HeroScr::ShootStart() { isHeroShooting = true; }

// Drops the flag and nothing more: the series ends when the pending ShootCheck sees it, so quick
// tapping does not beat the wait between shots.
void HeroScr::ShootEnd() { isHeroShooting = false; }

// Keeps a series going. The next check is scheduled whether or not Shoot fires, so a held trigger
// carries on by itself after a reload or a pause. Clearing StartShoot lets Frame or FireButton
// begin a new series.
void HeroScr::ShootCheck() {
    if (isHeroShooting) {
        Invoke("ShootCheck", ReloadTime);
        Shoot();
    } else {
        StartShoot = false;
    }
}

void HeroScr::Shoot() {
    // A held level comes first: a paused game on one device takes no cartridge.
    if (isDie || Reloading || Paused()) return;
    if (!CheckAmmo()) return;
    // Played on layer 1, above the body animation on layer 0, so walking goes on during a shot.
    UniScrs::SetAnimSet(&gameObject(), ShootAnimName[Slot(weapon())], 1, false, 1);
    isShooting = true;
    CheckWeaponImageObj();
    FakeWeapon = weapon();
    FirePattern(FakeWeapon);
    SendShot();
}

void HeroScr::SendShot() {
    GeneralScr* general = _GeneralScr.get();
    // Only the server's own player: the client's shots are its own, the bots are in the full state.
    if (general == nullptr || !general->isMultiplayer || !general->isServer || general->HeroObj.get() != &gameObject()) return;
    if (auto* sink = general->gameObject().GetComponent<StateSink>()) {
        sink->HeroShot(static_cast<std::uint8_t>(weapon()), IsRight ? 0 : 180);
    }
}

// Takes one cartridge for the shot, or refuses the shot when the clip is empty. With a reserve
// left it starts a two second reload; Reloading makes Shoot turn back before it gets here, so a
// second reload is not scheduled meanwhile.
bool HeroScr::CheckAmmo() {
    const std::size_t w = Slot(weapon());
    if (WeaponClipAmmo[w] <= 0) {
        if (WeaponAmmo[w] > 0) {
            Reloading = true;
            Invoke("Reload", kReloadSeconds);
        } else {
            CheckWeaponImageObj();  // nothing left at all: back to the sidearm for the next shot
        }
        return false;
    }
    if (!EndlessClip()) WeaponClipAmmo[w] -= 1;
    return true;
}

void HeroScr::Reload() {
    SoundReload();
    Reloading = false;
    const std::int32_t w = weapon();
    const std::size_t i = Slot(w);
    // Only what the clip has room for, so a weapon changed during the reload is never overfilled.
    const std::int32_t room = std::max(0, WeaponClipMaxAmmo[i] - WeaponClipAmmo[i]);
    // With a clip of 12 holding 3 and a reserve of 5, room is 9 and n is 5: the clip ends at 8 and
    // the reserve at 0. An endless reserve still limits n but is not reduced.
    const std::int32_t n = std::min(WeaponAmmo[i], room);
    if (!EndlessReserve(w)) WeaponAmmo[i] -= n;
    WeaponClipAmmo[i] += n;
    CheckWeaponImageObj();
}

void HeroScr::SoundReload() { PlayCue(Cue::Reloaded, false); }

// Applies the number already stored in Weapon: sound, reload time and skin. The caller sets Weapon
// and its ammo first, since the final check falls back to weapon 1 if clip and reserve are both
// empty.
void HeroScr::ChangeWeapon() {
    PlayCue(Cue::Click, true);
    const std::size_t w = Slot(weapon());
    ReloadTime = WeaponsTimeReload[w];
    UniScrs::SetSkin(&gameObject(), WeaponsName[w]);
    CheckWeaponImageObj();
}

// Falls back to weapon 1 once the current weapon has neither clip nor reserve. This method and
// ChangeWeapon call each other, and the test for weapon 1 ends that.
void HeroScr::CheckWeaponImageObj() {
    const std::int32_t w = weapon();
    // The sidearm never runs dry, so falling back ends here.
    if (w == 1) return;
    if (WeaponClipAmmo[Slot(w)] <= 0 && WeaponAmmo[Slot(w)] < 1) {
        Weapon = 1;
        ChangeWeapon();
    }
}

// Adds to the reserve of the weapon in hand, not to its clip: 90 plus 30 under a cap of 100 gives
// 100.
void HeroScr::AddAmmo(std::int32_t ammo) {
    const std::size_t w = Slot(weapon());
    WeaponAmmo[w] = std::min(WeaponAmmo[w] + ammo, WeaponMaxAmmo[w]);
    CheckWeaponImageObj();
}

void HeroScr::AddAmmoCommand(const std::string& ammo) {
    if (auto n = UniScrs::ParseInt32(ammo)) {
        AddAmmo(*n);
    } else {
        spdlog::warn("HeroScr.AddAmmo: '{}' is not a number", ammo);
    }
}

void HeroScr::FirePattern(std::int32_t f) {
    // An unknown hero kind takes the nearest column instead of reading outside kShots.
    const int kind = std::clamp(TypeOfHero, HeroKind::Soldier, HeroKind::Count) - 1;
    const ShotKind& shot = kShots[Slot(f)][static_cast<std::size_t>(kind)];
    const engine::TemplateRef none;
    // With no templates the empty reference is passed on, and FireBullet logs it and fires
    // nothing; shake and sound still follow.
    const engine::TemplateRef& ordinary = !Bullets.empty() ? Bullets[0] : none;
    switch (shot.pattern) {
        case Pattern::Single:
            FireBullet(ordinary, 0, f);
            break;
        case Pattern::Heavy:
            FireBullet(Bullets.size() > 1 ? Bullets[1] : none, 0, f);
            break;
        case Pattern::Fan:
            FireBullet(ordinary, 0, f);
            FireBullet(ordinary, 10, f);
            FireBullet(ordinary, -10, f);
            break;
        case Pattern::Burst:
            FireBurst(f);
            break;
        case Pattern::Ray:
            FireRay(f);
            break;
    }
    if (CameraMove* camera = _CameraMove.get()) camera->Shake(shot.shake);
    PlayCue(shot.cue, false);
}

// The x offset is mirrored with the facing: at x 500 an offset of 40 gives 540 to the right and
// 460 to the left.
engine::Vector3 HeroScr::Muzzle(std::int32_t f) const {
    const engine::Vector3 p = transform().position();
    const engine::Vector2 o = BulletOffset[Slot(f)];
    const float d = IsRight ? 1.0f : -1.0f;
    return {p.x + o.x * d, p.y + o.y, p.z};
}

void HeroScr::FireBullet(const engine::TemplateRef& bullet, float angle, std::int32_t f) {
    const engine::Template* t = bullet.get();
    if (t == nullptr) {
        spdlog::warn("HeroScr: no bullet template for weapon {}", f);
        return;
    }
    engine::GameObject& shot = world().Instantiate(*t, Muzzle(f), {});
    shot.transform().setLocalRotation(UniScrs::AngleFlipX(angle, !IsRight));
    if (auto* b = shot.GetComponent<BulletScr>()) {
        b->Dmg = WeaponsDmg[Slot(f)];
        if (Slot(f) < b->BulletsSprites.size()) {
            if (auto* renderer = shot.GetComponentInChildren<ui::SpriteRenderer>(true)) {
                renderer->sprite = b->BulletsSprites[Slot(f)];
            }
        }
    }
}

// Deals the full damage to each zombie ahead within the burst's reach, without falloff. Ahead is
// judged by the figure's flip, not by IsRight.
void HeroScr::FireBurst(std::int32_t f) {
    if (!_GeneralScr) return;
    const engine::Vector3 me = transform().position();
    const bool mirrored = UniScrs::GetAnimFlipX(&gameObject());
    const float dmg = WeaponsDmg[Slot(f)];
    // A copy: a hit may change the scene's lists.
    const auto zombies = _GeneralScr->FindedZombies;
    for (const auto& ref : zombies) {
        engine::GameObject* o = ref.get();
        ZombieScr* z = o != nullptr ? o->GetComponent<ZombieScr>() : nullptr;
        if (z == nullptr) continue;
        const engine::Vector3 at = o->transform().position();
        const bool ahead = mirrored ? at.x < me.x : at.x > me.x;
        if (UniScrs::SqrtDistance2(me, at) < kBurstSqr && ahead) {
            z->Hp -= dmg;
            z->BulletHit();
        }
    }
}

// Hurts the zombies the ray meets along 600 units in the facing direction, not just the first one.
void HeroScr::FireRay(std::int32_t f) {
    const physics::PhysicsWorld* physics = world().service<physics::PhysicsWorld>();
    if (physics == nullptr) return;
    const engine::Vector3 from = Muzzle(f);
    const float d = IsRight ? 1.0f : -1.0f;
    const float dmg = WeaponsDmg[Slot(f)];
    const auto hits = physics->RaycastAll({from.x, from.y}, {d, 0}, kRayLength, physics->LayerMask({"ZombiesHitBox"}));
    for (const auto& hit : hits) {
        const physics::Collider2D* c = hit.collider.get();
        // ZombieScr is looked up on the parent, because the collider sits on a child object of the
        // zombie.
        const engine::Transform* parent = c != nullptr ? c->transform().parent() : nullptr;
        ZombieScr* z = parent != nullptr ? parent->gameObject().GetComponent<ZombieScr>() : nullptr;
        if (z == nullptr) continue;
        z->BulletHit();
        z->Hp -= dmg;
    }
}

// ----- Barricades -----

engine::GameObject* HeroScr::PendingPreview() const {
    const engine::GameObject* holder = Child(gameObject(), HeroChild::ConstructHolder);
    if (holder == nullptr) return nullptr;
    for (engine::Transform* t : holder->transform().children()) {
        // A preview marked as destroyed no longer counts, even if it is still listed under the
        // holder, so a new one can be opened right after a cancel.
        if (!t->gameObject().destroyed()) return &t->gameObject();
    }
    return nullptr;
}

bool HeroScr::CheckConstruct() const { return PendingPreview() == nullptr; }

// Opens a preview 200 units ahead and 50 up, unless one is open already. It does not report
// success, so callers check PendingPreview.
void HeroScr::SetConstruct(std::int32_t Index) {
    if (!CheckConstruct()) return;
    engine::GameObject* holder = Child(gameObject(), HeroChild::ConstructHolder);
    const engine::Template* preview =
        Index >= 0 && static_cast<std::size_t>(Index) < ConstructObjects.size() ? ConstructObjects[static_cast<std::size_t>(Index)].get()
                                                                              : nullptr;
    if (holder == nullptr || preview == nullptr) {
        spdlog::warn("HeroScr: no barricade preview of kind {} (or no construction holder)", Index);
        return;
    }
    ConstructIndex = Index;
    const engine::Vector3 me = transform().position();
    engine::GameObject& o = world().Instantiate(*preview, me, {});
    ConstructObject = &o;
    if (auto* block = o.GetComponent<PlacedBlock>()) block->HeroIdx = PlayerNumber - 1;
    const float ahead = UniScrs::GetAnimFlipX(&gameObject()) ? -200.0f : 200.0f;
    o.transform().setPosition(me + engine::Vector3{ahead, 50, 0});
    // Parented last: from here on PendingPreview finds it and CheckConstruct refuses another.
    o.transform().SetParent(&holder->transform(), true);
}

void HeroScr::CancelConstruct() {
    if (engine::GameObject* preview = PendingPreview()) world().Destroy(preview);
}

void HeroScr::BuildConstruct() {
    engine::GameObject* preview = PendingPreview();
    if (preview == nullptr) return;
    // Copied before CancelConstruct destroys the preview; the built item is moved to this place.
    const engine::Vector3 at = preview->transform().position();
    CancelConstruct();
    const engine::Template* item = ConstructIndex >= 0 && static_cast<std::size_t>(ConstructIndex) < ItemsToCreate.size()
                                       ? ItemsToCreate[static_cast<std::size_t>(ConstructIndex)].get()
                                       : nullptr;
    if (item == nullptr) {
        spdlog::warn("HeroScr: no barricade of kind {} to build", ConstructIndex);
        return;
    }
    engine::GameObject& built = world().Instantiate(*item, transform().position(), {});
    built.transform().setPosition(at);
    ConstructObject = &built;
    if (!DopObjects.empty()) {
        if (const engine::Template* effect = DopObjects[0].get()) world().Instantiate(*effect, at + engine::Vector3{0, 50, 0}, {});
    }
}

// ----- Helpers -----

bool HeroScr::HasUpgrade(int column) const { return HasUpgrade(Upgrade::Of(TypeOfHero, column)); }

bool HeroScr::HasUpgrade(UpgradeCell cell) const {
    const GeneralScr* general = _GeneralScr.get();
    return general != nullptr && cell.BoughtIn(general->HeroUpgrades);
}

// A missing controller or an index outside SpellsArray counts as off, and so does any value other
// than 1.
bool HeroScr::FlagOn(int index) const {
    const GeneralScr* general = _GeneralScr.get();
    return general != nullptr && index >= 0 && static_cast<std::size_t>(index) < general->SpellsArray.size() &&
           general->SpellsArray[static_cast<std::size_t>(index)] == 1;
}

bool HeroScr::Paused() const { return _GeneralScr && _GeneralScr->LevelHeld(); }

bool HeroScr::TwoDevice() const { return _GeneralScr && _GeneralScr->isMultiplayer; }

// Plays nothing while sound is off. With keep the clip goes straight to the audio manager, and a
// cue outside Sounds is skipped; otherwise the general controller's PlaySound handles it.
void HeroScr::PlayCue(std::int32_t cue, bool keep) {
    GeneralScr* general = _GeneralScr.get();
    if (general == nullptr || !general->isSound) return;
    if (!keep) {
        general->PlaySound(cue);
        return;
    }
    audio::AudioManager* audio = world().service<audio::AudioManager>();
    if (audio != nullptr && cue >= 0 && static_cast<std::size_t>(cue) < general->Sounds.size()) {
        audio->PlayOnce(general->Sounds[static_cast<std::size_t>(cue)].value, 1.0f, true);
    }
}

// Without an input service the axes are zero, so the hero stands still.
engine::Vector2 HeroScr::Axes() const {
    const input::InputSystem* input = world().service<input::InputSystem>();
    if (input == nullptr) return {};
    return {input->GetAxis(HorizontalAxis), input->GetAxis(VerticalAxis)};
}

HeroHealthBar* HeroScr::healthBar() const { return dynamic_cast<HeroHealthBar*>(HpBar.get()); }

// ----- Registration -----

void HeroScr::Register(engine::Registry& r) {
    // The delayed calls name their methods by text, such as "ShootCheck" and "Reload", so a rename
    // must change both places. "AddAmmo" leads to AddAmmoCommand, which takes its number as text.
    r.Add<HeroScr>("HeroScr")
        .field("AmmoCosts", &HeroScr::AmmoCosts)
        .field("AmmoCount", &HeroScr::AmmoCount)
        .field("WeaponsCost", &HeroScr::WeaponsCost)
        .field("IsBot", &HeroScr::IsBot)
        .field("newScin", &HeroScr::newScin)
        .field("TypeOfHero", &HeroScr::TypeOfHero)
        .field("SpendedMoney", &HeroScr::SpendedMoney)
        .field("WalkSpeed", &HeroScr::WalkSpeed)
        .field("ReloadTime", &HeroScr::ReloadTime)
        .field("Weapon", &HeroScr::Weapon)
        .field("StartShoot", &HeroScr::StartShoot)
        .field("IsRight", &HeroScr::IsRight)
        .field("MaxHp", &HeroScr::MaxHp)
        .field("Hp", &HeroScr::Hp)
        .field("ShootAnimName", &HeroScr::ShootAnimName)
        .field("StandAnimName", &HeroScr::StandAnimName)
        .field("WalkAnimName", &HeroScr::WalkAnimName)
        .field("RunAnimName", &HeroScr::RunAnimName)
        .field("DieAnimName", &HeroScr::DieAnimName)
        .field("WeaponsName", &HeroScr::WeaponsName)
        .field("BulletOffset", &HeroScr::BulletOffset)
        .field("WeaponsTimeReload", &HeroScr::WeaponsTimeReload)
        .field("WeaponsDmg", &HeroScr::WeaponsDmg)
        .field("EffectDeltaX", &HeroScr::EffectDeltaX)
        .field("EffectDeltaY", &HeroScr::EffectDeltaY)
        .field("WeaponAmmo", &HeroScr::WeaponAmmo)
        .field("WeaponMaxAmmo", &HeroScr::WeaponMaxAmmo)
        .field("WeaponClipAmmo", &HeroScr::WeaponClipAmmo)
        .field("WeaponClipMaxAmmo", &HeroScr::WeaponClipMaxAmmo)
        .field("ChangeWeaponObj", &HeroScr::ChangeWeaponObj)
        .field("Bullets", &HeroScr::Bullets)
        .field("Effects", &HeroScr::Effects)
        .field("DmgPowerGet", &HeroScr::DmgPowerGet)
        .field("isHeroShooting", &HeroScr::isHeroShooting)
        .field("isDie", &HeroScr::isDie)
        .field("isShooting", &HeroScr::isShooting)
        .field("ConstructIndex", &HeroScr::ConstructIndex)
        .field("ConstructObjects", &HeroScr::ConstructObjects)
        .field("ConstructObject", &HeroScr::ConstructObject)
        .field("ItemsToCreate", &HeroScr::ItemsToCreate)
        .field("WeaponSprites", &HeroScr::WeaponSprites)
        .field("IceTime", &HeroScr::IceTime)
        .field("AcidTime", &HeroScr::AcidTime)
        .field("DopObjects", &HeroScr::DopObjects)
        .field("PlayerNumber", &HeroScr::PlayerNumber)
        .field("HorizontalAxis", &HeroScr::HorizontalAxis)
        .field("VerticalAxis", &HeroScr::VerticalAxis)
        .field("IsSeeEnemy", &HeroScr::IsSeeEnemy)
        .field("AmmoBuyObj", &HeroScr::AmmoBuyObj)
        .field("IsShieldOn", &HeroScr::IsShieldOn)
        .field("ColorObj", &HeroScr::ColorObj)
        .field("ColorSprites", &HeroScr::ColorSprites)
        .field("NewHealthObj", &HeroScr::NewHealthObj)
        .field("AmmoTxObj", &HeroScr::AmmoTxObj)
        .field("DistanceToSlowSpeed", &HeroScr::DistanceToSlowSpeed)
        .field("ZombiesToSlowSpeed", &HeroScr::ZombiesToSlowSpeed)
        .field("GetBoxType", &HeroScr::GetBoxType)
        .field("Reloading", &HeroScr::Reloading)
        .field("FakeWeapon", &HeroScr::FakeWeapon)
        .field("isMig", &HeroScr::isMig)
        .method("ZombieHit", &HeroScr::ZombieHit)
        .method("ReturnColor", &HeroScr::ReturnColor)
        .method("RegenerateHP", &HeroScr::RegenerateHP)
        .method("MigShield", &HeroScr::MigShield)
        .method("EndShield", &HeroScr::EndShield)
        .method("ShootStart", &HeroScr::ShootStart)
        .method("ShootEnd", &HeroScr::ShootEnd)
        .method("ShootCheck", &HeroScr::ShootCheck)
        .method("Shoot", &HeroScr::Shoot)
        .method("Reload", &HeroScr::Reload)
        .method("SoundReload", &HeroScr::SoundReload)
        .method("ChangeWeapon", &HeroScr::ChangeWeapon)
        .method("CheckWeaponImageObj", &HeroScr::CheckWeaponImageObj)
        .method("AddAmmo", &HeroScr::AddAmmoCommand)
        .method("BuildConstruct", &HeroScr::BuildConstruct)
        .method("CancelConstruct", &HeroScr::CancelConstruct);
}

}  // namespace holdout
