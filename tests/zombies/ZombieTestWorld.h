#pragma once

#include "core/GeneralScr.h"
#include "defences/ItemScr.h"
#include "heroes/HeroScr.h"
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

/// Stands in for the other device's hero copy: only what zombies read of it.
class TestHeroCopy : public engine::Component {
public:
    bool isDie = false;
    static void Register(engine::Registry& r) { r.Add<TestHeroCopy>("HeroBScr").field("isDie", &TestHeroCopy::isDie); }
};

/// A level without scene files, on a fixed 1/60 s frame: the general controller (whose own start
/// and frame are left out; the world refreshes its zombie and item lists every frame instead),
/// the per-frame dispatcher, physics with the layers Default, Zombies, Walls and Heroes, a wave
/// director that only counts, the zombie skeleton "Zombie" and templates made in memory.
///
/// Heroes and items are the real components; their own frames do nothing here (the zombies' tests
/// link neither the heroes nor the defences), so only what attackers do to them shows.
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
    /// A hero object "Hero<n>Obj" tagged "Heroes" with a living HeroScr of kind `type`.
    HeroScr& AddHero(int n, engine::Vector3 at, int type = 1);
    /// An item tagged "Items" with ItemScr (Hp 100).
    ItemScr& AddItem(engine::Vector3 at);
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
