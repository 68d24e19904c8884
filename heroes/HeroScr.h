#pragma once

#include "core/HeroLife.h"
#include "core/HeroSeat.h"
#include "core/HitTarget.h"
#include "core/Upgrade.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/Sprite.h"
#include "toolkit/BluetoothWritePackage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

class CameraMove;
class CanvasScr;
class GameManagerScr;
class GeneralScr;
class HeroHealthBar;

/// A hero of a level: a player's hero, the companion bot or a spell's bot. It moves from its
/// joystick, stays in the field and in view, picks the body animation of its weapon, takes hits
/// (red flash, knock-back, freezing, acid), regenerates, dies and comes back between waves,
/// picks up supply boxes, and fires when its button is held or a zombie is in sight.
///
/// Children, in this order: 0 and 1 the freeze effect (child 0 carries an IceScr), 2 and 3 the acid
/// effect (child 3 carries an IceScr), 4 the construction holder, 5 the shield.
///
/// Attackers hurt a hero through HitTarget (they change its fields; it notices on its own next
/// frame): Push adds to DmgPowerGet, TakeDamage lowers Hp, Freeze sets IceTime, Burn AcidTime.
class HeroScr : public engine::Component, public HitTarget, public HeroLife, public HeroSeat {
public:
    using IntArray = std::vector<std::int32_t>;
    using FloatArray = std::vector<float>;
    using Names = std::vector<std::string>;
    using Templates = std::vector<engine::TemplateRef>;
    using Sprites = std::vector<engine::AssetRef<ui::Sprite>>;

    /// Weapons are numbered 1 to kWeapons; every per-weapon array is indexed by weapon - 1.
    static constexpr int kWeapons = 6;
    /// Frames of freezing or acid one attack gives.
    static constexpr std::int32_t kEffectFrames = 400;

    // ----- Data, in declaration order -----

    /// Price of one ammunition purchase per weapon.
    IntArray AmmoCosts{0, 7, 11, 15, 20, 25};
    /// Cartridges one ammunition purchase adds per weapon.
    IntArray AmmoCount{0, 7, 12, 15, 20, 25};
    /// Price of each weapon level.
    IntArray WeaponsCost{0, 70, 160, 350, 680, 1250};
    /// Computer-controlled: no joystick, no panel, no cartridges spent.
    bool IsBot = false;
    /// The hero's look on the client device of a two-device game.
    engine::AssetRef<skeleton::SkeletonData> newScin;
    /// Hero kind 1 to 4: the row of the upgrade table and the column of the shot table.
    std::int32_t TypeOfHero = 1;
    /// Price of the barricade being placed, refunded on cancel.
    std::int32_t SpendedMoney = 0;
    /// World units per frame at full joystick deflection.
    float WalkSpeed = 4;
    /// Seconds between shots of the current weapon.
    float ReloadTime = 0.5f;
    /// Current weapon, 1 to 6.
    std::int32_t Weapon = 1;
    /// A shot series is running (a repeat check is pending).
    bool StartShoot = false;
    /// Faces +x.
    bool IsRight = true;
    float MaxHp = 100;
    /// Set to MaxHp on start; attackers lower it, the hero never does.
    float Hp = 0;
    /// Animations per weapon: the shot (track 1), stand, walk (while frozen), run and death.
    Names ShootAnimName{"Shoot_Revolver", "Shoot_Automat", "Shoot_Vintovka"};
    Names StandAnimName{"Stand_Revolver", "Stand_Automat", "Stand_Vintovka"};
    Names WalkAnimName{"Walk_Revolver", "Walk_Automat", "Walk_Vintovka"};
    Names RunAnimName{"Run_Revolver", "Run_Automat", "Run_Vintovka"};
    Names DieAnimName{"Die", "Die", "Die_vintovka"};
    /// Skeleton skin per weapon (the weapon drawn in the hands).
    Names WeaponsName{"Revolver", "Automat", "Vintovka"};
    /// Muzzle offset per weapon from the hero's position; x mirrors when facing left.
    std::vector<engine::Vector2> BulletOffset = std::vector<engine::Vector2>(3);
    /// Seconds between shots per weapon.
    FloatArray WeaponsTimeReload{0.5f, 0.3f, 0.5f};
    /// Damage per hit per weapon.
    FloatArray WeaponsDmg{1, 1, 1};
    /// Muzzle-flash offsets per weapon (flashes of the other device's hero).
    FloatArray EffectDeltaX{70, 48, 105};
    FloatArray EffectDeltaY{64, 72, 68};
    /// Reserve cartridges per weapon (not yet in the clip) and their cap.
    IntArray WeaponAmmo{99, 100, 40};
    IntArray WeaponMaxAmmo{99, 100, 40};
    /// Cartridges in the clip per weapon; refilled on start.
    IntArray WeaponClipAmmo{12, 20, 7, 5, 5, 5};
    /// Clip size per weapon.
    IntArray WeaponClipMaxAmmo{12, 20, 7};
    /// Not used by the hero (the panel keeps its own).
    engine::Ref<engine::GameObject> ChangeWeaponObj;
    /// Bullet templates: 0 the ordinary bullet, 1 the heavy one.
    Templates Bullets;
    /// Muzzle-flash templates per weapon.
    Templates Effects;
    /// Knock-back in world units per frame: attackers add to it, the hero applies and damps it.
    engine::Vector3 DmgPowerGet;
    /// The fire button is held.
    bool isHeroShooting = false;
    /// "GeneralObj", "Main Camera" and the general controller.
    engine::Ref<engine::GameObject> General;
    engine::Ref<engine::GameObject> _Camera;
    engine::Ref<GeneralScr> _GeneralScr;
    /// Made on start with capacity 10; the hero sends nothing through it.
    std::optional<BluetoothWritePackage> WritePackage;
    bool isDie = false;
    /// A shot animation started and the body animation has not completed a pass since.
    bool isShooting = false;
    /// The health bar component on this object (it offers HeroHealthBar).
    engine::Ref<engine::Component> HpBar;
    /// Barricade kind being placed; -1 for none.
    std::int32_t ConstructIndex = -1;
    /// Barricade preview templates per kind.
    Templates ConstructObjects;
    /// Last preview or barricade created.
    engine::Ref<engine::GameObject> ConstructObject;
    /// Real barricade templates per kind.
    Templates ItemsToCreate;
    /// The wave director on "GameManager".
    engine::Ref<GameManagerScr> _GameManagerScr;
    /// Weapon icons per weapon.
    Sprites WeaponSprites;
    /// Frames of freezing and of acid left.
    std::int32_t IceTime = 0;
    std::int32_t AcidTime = 0;
    /// Extra templates: 0 the build effect, 1 the spell bot.
    Templates DopObjects;
    /// Player 1 to 4; player 1 spends Money, the others Money2.
    std::int32_t PlayerNumber = 1;
    /// The joystick's axis names; set on start from PlayerNumber.
    std::string HorizontalAxis = "Horizontal";
    std::string VerticalAxis = "Vertical";
    /// The camera controller of "Main Camera".
    engine::Ref<CameraMove> _CameraMove;
    /// A zombie is in sight on the facing side (recomputed every frame).
    bool IsSeeEnemy = false;
    /// The ammunition button of this hero's panel (assigned by the panel; not read here).
    engine::Ref<engine::GameObject> AmmoBuyObj;
    /// Child 5's local scale at start (hero kind 4).
    engine::Vector3 ShieldLocalScale;
    /// The spell shield is up: attackers leave the hero alone.
    bool IsShieldOn = false;
    /// Player marker and its sprite per player number.
    engine::Ref<engine::GameObject> ColorObj;
    Sprites ColorSprites;
    /// Health indicator over the hero; its first child is scaled to the health fraction.
    engine::Ref<engine::GameObject> NewHealthObj;
    /// Shows the clip count of the current weapon (a text label).
    engine::Ref<engine::GameObject> AmmoTxObj;
    /// Local scale of NewHealthObj's first child at start.
    engine::Vector3 StartNewHealthScale;
    /// The level canvas component on "Canvas".
    engine::Ref<CanvasScr> _CanvasScr;
    /// Not used.
    engine::Vector3 ContsrDelta;
    /// Squared distance within which a zombie slows the hero.
    float DistanceToSlowSpeed = 2000;
    /// 1 + the zombies within that distance; divides the speed.
    float ZombiesToSlowSpeed = 1;
    /// Objects tagged "Boxes" found this frame.
    std::vector<engine::Ref<engine::GameObject>> Boxes;
    /// Type of the last supply box examined.
    std::int32_t GetBoxType = 0;
    /// A clip reload is under way.
    bool Reloading = false;
    /// Weapon used by the shot being fired.
    std::int32_t FakeWeapon = 1;
    /// The red hit flash lasts.
    bool isMig = false;

    // ----- Hooks -----
    void Start() override { Begin(); }
    void Update() override { Frame(); }

    // ----- The hit protocol (HitTarget) -----

    bool IsHero() const override { return true; }
    std::int32_t HeroKind() const override { return TypeOfHero; }
    bool IsDown() const override { return isDie; }
    bool IsShielded() const override { return IsShieldOn; }
    /// Red flash for 0.3 s. Called by attackers, directly or by name.
    void ZombieHit() override;
    void TakeDamage(float damage) override { Hp -= damage; }
    void Push(engine::Vector3 force) override { DmgPowerGet += force; }
    void Freeze(std::int32_t frames) override { IceTime = frames; }
    void Burn(std::int32_t frames) override { AcidTime = frames; }
    void ReturnColor();

    // ----- HeroLife and HeroSeat -----
    bool IsDead() const override { return isDie; }
    void TakeSeat(std::int32_t playerNumber) override { PlayerNumber = playerNumber; }

    // ----- Health and shield, scheduled by name -----
    void RegenerateHP();
    void MigShield();
    void EndShield();

    // ----- Weapons -----
    void ShootStart();
    void ShootEnd();
    void ShootCheck();
    void Shoot();
    bool CheckAmmo();
    void Reload();
    void SoundReload();
    void ChangeWeapon();
    void CheckWeaponImageObj();
    void AddAmmo(std::int32_t ammo);
    /// AddAmmo by name, with the count as text.
    void AddAmmoCommand(const std::string& ammo);

    // ----- Barricade placement -----
    // A preview is pending while the construction holder (child 4) has a child that is not
    // destroyed; it is the holder's only child.

    /// Puts a preview of barricade kind `Index` in front of the hero, unless one is pending.
    void SetConstruct(std::int32_t Index);
    /// Whether no preview is pending.
    bool CheckConstruct() const;
    /// Replaces the pending preview by the real barricade with the build effect.
    void BuildConstruct();
    /// Removes the pending preview.
    void CancelConstruct();
    /// The pending preview, or nullptr.
    engine::GameObject* PendingPreview() const;

    /// The current weapon, kept within 1 to kWeapons.
    std::int32_t weapon() const { return Weapon >= 1 && Weapon <= kWeapons ? Weapon : 1; }
    /// Shots of the current weapon never empty its clip (the sidearm; every weapon of a bot).
    bool EndlessClip() const { return weapon() == 1 || IsBot; }
    /// Reloading weapon `w` takes nothing from its reserve (the sidearm; the automat with its spell flag).
    bool EndlessReserve(std::int32_t w) const { return w == 1 || (w == 2 && FlagOn(2)); }
    /// Whether upgrade `column` (an Upgrade:: column) of this hero kind is bought.
    bool HasUpgrade(int column) const;
    /// Whether one cell of the upgrade table is bought.
    bool HasUpgrade(UpgradeCell cell) const;

    static void Register(engine::Registry& r);

private:
    void Begin();
    void Frame();
    void ShowIndicators();
    void PickUpBoxes();
    bool TakeBox(std::int32_t type);
    bool TakeBarricadeBox(std::int32_t type);
    void MirrorShield();
    void ApplyKnockBack();
    void FollowEffects();
    void CountNearbyZombies();
    void Move();
    void CheckDeath();
    void KeepInField();
    void LookForEnemy();
    void Locomotion();
    void FireButton();
    void CompleteBody();
    void TryRevive();
    void ResetShotOverlay();
    void StayInView();
    void FirePattern(std::int32_t f);
    /// Where weapon f's shots leave: the muzzle offset, mirrored when facing left.
    engine::Vector3 Muzzle(std::int32_t f) const;
    void FireBullet(const engine::TemplateRef& bullet, float angle, std::int32_t f);
    void FireBurst(std::int32_t f);
    void FireRay(std::int32_t f);
    void PadWeaponTables();
    bool Paused() const;
    bool TwoDevice() const;
    /// Tells the client of two-device play about a shot of the server's own hero.
    void SendShot();
    bool FlagOn(int index) const;
    void PlayCue(std::int32_t cue, bool keep);
    engine::Vector2 Axes() const;
    HeroHealthBar* healthBar() const;
    /// Room for the boxes found by tag, kept from frame to frame.
    std::vector<engine::GameObject*> tagged_;
};

}  // namespace holdout
