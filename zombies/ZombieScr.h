#pragma once

#include "core/ManagedUpdate.h"
#include "effects/HitFlash.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace skeleton {
class SkeletonComponent;
class SkeletonInstance;
struct Event;
class TrackEntry;
}  // namespace skeleton

namespace holdout {

class GameManagerScr;
class GeneralScr;
class HeroLife;
class HitTarget;
class MovingAvoidObject;

/// The enemy. One sits on every zombie beside its MovingAvoidObject and its skeleton: it picks the
/// nearest living hero, keeps its distance from other zombies, starts attacks in reach and deals
/// their damage at the attack animation's "Attack" event (melee hit, or a projectile for ranged
/// kinds), flinches when hit and dies when its health is gone.
///
/// How others hurt a zombie: subtract the damage from `Hp`, then call `BulletHit()` (directly or
/// by name with delay 0). The zombie notices `Hp` <= 0 in its own next step and dies: corpse,
/// money sign, `Cost` to both purses; its destruction counts the kill.
///
/// The template's children: child 0 carries the hit collider (bullets find the zombie as the
/// parent of the collider they touch), child 1 marks the muzzle point. Children from index 2 on
/// are effects stuck to the zombie (blood, attack effects); they outlive it.
class ZombieScr : public ManagedUpdate {
public:
    // ----- Data, in declaration order -----

    /// Kind number 1 to 20; kind 8 destroys itself with its own attack.
    std::uint8_t TypeZombie = 1;
    /// Animation names: standing (may equal WalkAnim), walking, attacking (carries the "Attack"
    /// event) and the flinch when hit.
    std::string IdleAnim;
    std::string WalkAnim;
    std::string AttackAnim;
    std::string ShootAnim;
    /// Walking speed factor; raised by a random 0-1 on start and handed to the mover.
    float WalkSpeed = 2;
    /// Reach in world units; raised by a random 0-10 on start.
    float AttackDistance = 50;
    /// Personal space in world units: closer zombies push this one aside.
    float ZombiesDistance = 10;
    /// Health at full; scaled on start by the number of players (x 1.5 for two).
    float MaxHp = 6;
    /// Current health; attackers subtract from it directly.
    float Hp = 0;
    /// Damage per attack or per projectile.
    float Dmg = 1;
    /// Knock-back strength a melee hit gives a hero.
    float DmgPower = 200;
    /// Big zombies neither flinch nor stop when hit.
    bool isBig = false;
    /// Whether a random skin of RandomScins is chosen on start.
    bool isHaveScines = false;
    std::vector<std::string> RandomScins;
    /// Index of the chosen skin in RandomScins (sent to the client).
    std::int32_t ScinIndex = 0;
    /// Not read.
    engine::Vector3 VVV;
    /// The hero being chased.
    engine::Ref<engine::GameObject> target;
    /// Corpse left at death.
    engine::TemplateRef ZombieDie;
    /// Blood splash bullets stick on this zombie.
    engine::TemplateRef Blood;
    /// False while the last crowd check found a zombie too close.
    bool CanMove = true;
    /// Push-aside offset of the last crowd check.
    engine::Vector3 Point;
    /// Frame counter of the crowd check (every 10th frame).
    std::int32_t Timer = 0;
    engine::Ref<GeneralScr> _GeneralScr;
    /// Objects tagged "Heroes" when the zombie started.
    std::vector<engine::Ref<engine::GameObject>> Heroes;
    /// Hit flash (red tint) active; sent to the client.
    bool isMig = false;
    /// Frames a hit stops the zombie, and frames of stop left.
    std::int32_t MaxStopTime = 15;
    std::int32_t StopTime = 0;
    /// Height of the aim point above the target's origin.
    float DeltaYCenter = 0;
    /// (0, DeltaYCenter, 0); also the mover's.
    engine::Vector3 DeltaXYCenter;
    /// Position at the last stuck check.
    engine::Vector3 PrevPos;
    engine::Ref<MovingAvoidObject> _MovingAvoidObject;
    /// Index of the skeleton's "Attack" event description; -1 when the skeleton has none.
    std::int32_t eventData = -1;
    /// ZombiesDistance and AttackDistance squared.
    float SqrZombiesDistance = 0;
    float SqrAttackDistance = 0;
    /// Falling blood drop bullets throw off, with its pictures.
    engine::TemplateRef BloodObj;
    std::vector<engine::AssetRef<ui::Sprite>> BloodSprs;
    /// "BloodFloor", found on start; handed to blood drops.
    engine::Ref<engine::GameObject> BloodFloor;
    /// Pictures of blood stains on the floor.
    std::vector<engine::AssetRef<ui::Sprite>> BloodOnFloor;
    /// Money each player gets for the kill.
    std::int32_t Cost = 1;
    /// Rising money sign left at death.
    engine::TemplateRef MoneyObj;
    /// The wave director on "GameManager".
    engine::Ref<GameManagerScr> GmManagerScr;
    /// Not read here (the client mirror has its own).
    std::vector<engine::TemplateRef> DopObjs;
    /// Attack effect shown at each attack (none: no effect).
    engine::TemplateRef ShootAnimObj;
    /// Projectile of a ranged zombie (none: melee).
    engine::TemplateRef ShootBulletObj;
    /// Scale factor of the attack effect.
    float ShootAnimScale = 1;
    /// Not read.
    float ShootBulletScale = 1;
    /// Melee hits burn the hero with acid.
    bool isAcid = false;
    /// Own position minus child 1's at start: the muzzle offset.
    engine::Vector3 AddBulletPoint;
    /// Melee hits end the hero's freeze.
    bool isFire = false;
    /// Seconds between attacks; 0 = only the animation limits them.
    float ReloadTime = 0;
    /// Ready to attack: cleared at each attack start, set again by Reload.
    bool IsCanAttack = true;
    /// Hero number tried next by the start-up search, and its last find.
    std::int32_t counter = 1;
    engine::Ref<engine::GameObject> obj;
    /// Last cry chosen.
    engine::AssetRef<audio::AudioClip> CryClip;
    /// Best squared distance of the attack event's search, and what it hits.
    float MinDistance = 0;
    engine::Ref<engine::GameObject> ObjFinded;
    /// Last attack effect and last projectile created.
    engine::Ref<engine::GameObject> ShootAnimObjCreated;
    engine::Ref<engine::GameObject> bul;

    // ----- Hooks -----
    void Start() override;
    void OnDestroy() override;

    // ----- Operations -----

    /// The per-frame step, called by the dispatcher.
    void UpdateMe() override;
    /// Hit reaction: a white flash for two frames, red tint, flinch and stop (unless big), tint back after 0.3 s.
    void BulletHit();
    void ReturnColor();
    /// Ready to attack again; scheduled after an attack start.
    void Reload();
    /// A cry now and then; reschedules itself.
    void ZombieCry();
    /// Every 5 s: a zombie that hardly moved is nudged at random.
    void CheckPos();
    /// The skeleton's animation events; the "Attack" one deals the damage.
    void HandleAnimationStateEvent(const skeleton::TrackEntry& trackEntry, const skeleton::Event& e);
    /// The nearest living hero of Heroes (the earlier one on a tie), or none.
    engine::GameObject* GetTarget();

    /// Own skeleton, or nullptr.
    skeleton::SkeletonComponent* skeletonComponent() const;

    static void Register(engine::Registry& r);

private:
    /// One entry of Heroes with what its liveness is read from, looked up once on start: its
    /// HeroLife components (the hero, or the other device's copy of it).
    struct HeroLink {
        /// A HeroLife component: read through `life` while `component` still reads it.
        struct Life {
            engine::Ref<engine::Component> component;
            const HeroLife* life = nullptr;
        };
        engine::Ref<engine::GameObject> object;
        std::vector<Life> lives;
    };

    skeleton::SkeletonInstance* Body() const;
    bool Paused() const;
    /// Plays `name` on track 0 (restarting it) at time scale 1.
    void Play(const std::string& name, bool loop);
    void Approach(engine::Vector3 position);
    void ShowWalk();
    void StartAttack();
    void Die();
    /// Whether entry `index` of Heroes is a living hero or hero copy; `gone` tells an entry whose
    /// object no longer exists.
    bool AliveAt(std::size_t index, bool& gone) const;
    void HitHero(HitTarget& hero, const engine::GameObject& heroObject);
    engine::Vector3 Muzzle(bool flipped) const;
    void FireProjectile(bool flipped);
    void AttackEffect(bool flipped);
    void PlayCue(std::int32_t cue) const;

    std::vector<HeroLink> heroLinks_;
    HitFlash flash_;
    engine::Ref<skeleton::SkeletonComponent> figure_;
    bool ready_ = false;
};

}  // namespace holdout
