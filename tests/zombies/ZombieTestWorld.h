#pragma once

#include "core/CameraShake.h"
#include "core/GeneralScr.h"
#include "core/HeroLife.h"
#include "core/HitTarget.h"
#include "platform/audio/RecordingAudioManager.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "waves/GameManagerScr.h"
#include "zombies/MovingAvoidObject.h"
#include "zombies/ZombieScr.h"

#include <memory>
#include <string>
#include <vector>

namespace holdout::zombiestest {

/// A hero as the zombies see it: the hit protocol on plain fields named as the hero's, and no
/// frame of its own. Its flash stays on.
class TestHero : public engine::Component, public HitTarget, public HeroLife {
public:
    std::int32_t TypeOfHero = 1;
    float Hp = 100;
    bool isDie = false;
    bool IsShieldOn = false;
    bool isMig = false;
    std::int32_t IceTime = 0;
    std::int32_t AcidTime = 0;
    engine::Vector3 DmgPowerGet;

    bool IsHero() const override { return true; }
    std::int32_t HeroKind() const override { return TypeOfHero; }
    bool IsDown() const override { return isDie; }
    bool IsShielded() const override { return IsShieldOn; }
    void ZombieHit() override { isMig = true; }
    void TakeDamage(float damage) override { Hp -= damage; }
    void Push(engine::Vector3 force) override { DmgPowerGet += force; }
    void Freeze(std::int32_t frames) override { IceTime = frames; }
    void Burn(std::int32_t frames) override { AcidTime = frames; }
    bool IsDead() const override { return isDie; }
    static void Register(engine::Registry& r) { r.Add<TestHero>("TestHero").method("ZombieHit", &TestHero::ZombieHit); }
};

/// Stands in for the other device's hero copy: only its life.
class TestHeroCopy : public engine::Component, public HeroLife {
public:
    bool isDie = false;
    bool IsDead() const override { return isDie; }
    static void Register(engine::Registry& r) { r.Add<TestHeroCopy>("TestHeroCopy"); }
};

/// A barricade as the zombies see it.
class TestItem : public engine::Component, public HitTarget {
public:
    float Hp = 100;
    bool isMig = false;
    bool flashing() const { return isMig; }
    bool IsHero() const override { return false; }
    void ZombieHit() override { isMig = true; }
    void TakeDamage(float damage) override { Hp -= damage; }
    static void Register(engine::Registry& r) { r.Add<TestItem>("TestItem").method("ZombieHit", &TestItem::ZombieHit); }
};

/// The camera's shake as blasts ask for it.
class TestCamera : public engine::Component, public CameraShake {
public:
    float shaken = 0;
    void Shake(float power) override { shaken = power; }
    static void Register(engine::Registry& r) { r.Add<TestCamera>("TestCamera"); }
};

/// A level without scene files, on a fixed 1/60 s frame: the general controller (whose own start
/// and frame are left out; the world refreshes its zombie and item lists every frame instead),
/// the per-frame dispatcher, physics with the layers Default, Zombies, Walls and Heroes, a wave
/// director that only counts, the zombie skeleton "Zombie" and templates made in memory.
///
/// Heroes, items and the camera are stand-ins behind the interfaces the zombies reach them by.
struct ZombieTestWorld {
    ZombieTestWorld();

    std::shared_ptr<engine::Registry> registry;
    std::shared_ptr<audio::RecordingAudioManager> audio;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<physics::PhysicsWorld> physics;
    GeneralScr* general = nullptr;
    GameManagerScr* waves = nullptr;

    engine::TemplateRef PutTemplate(const std::string& name, const std::string& json);
    /// A zombie template: ZombieScr with `fields` (a JSON object's members, without braces),
    /// mover, skeleton and a trigger circle of radius 10 on layer "Zombies"; children "HitBox"
    /// and "Muzzle" (at (-20, 30)).
    engine::TemplateRef ZombieTemplate(const std::string& fields = "");
    /// A zombie made from ZombieTemplate(fields) at `at`, started by one frame.
    ZombieScr& AddZombie(engine::Vector3 at, const std::string& fields = "");
    /// A mover alone (no ZombieScr) with a trigger circle of radius 10 on layer "Zombies", seeing
    /// the layers Zombies and Walls.
    MovingAvoidObject& AddMover(engine::Vector3 at);
    /// A hero object "Hero<n>Obj" tagged "Heroes" with a living hero of kind `type`.
    TestHero& AddHero(int n, engine::Vector3 at, int type = 1);
    /// An item tagged "Items" (Hp 100).
    TestItem& AddItem(engine::Vector3 at);
    /// A solid box on layer "Walls".
    engine::GameObject& AddWall(engine::Vector3 at, engine::Vector2 size);

    void Frames(int n);
    /// Live objects named so.
    int Count(const std::string& name) const;
    /// Plays heard of the sound cue `cue`.
    std::size_t Heard(int cue) const;

private:
    int zombies_ = 0;
};

/// The skeleton "Zombie": Idle and Walk (1 s, looping use), Attack (0.5 s, "Attack" event at
/// 0.25 s), Hit (0.3 s), Die (1 s); skins "default" and "green".
std::string ZombieSkeletonJson();

}  // namespace holdout::zombiestest
