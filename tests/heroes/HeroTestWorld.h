/*
 * Assembles an engine world in code and drives it at a fixed frame time. The constructor registers
 * the component classes, installs services and assets, then creates the general controller, the
 * dispatcher and the bullet templates. Heroes are instantiated from JSON templates written to the
 * world's own file store, whereas zombies, the camera and the director are put together component
 * by component. Tests feed input through Axis, advance time with Frames or Seconds, and read the
 * results from public fields, world objects and the recorded audio.
 */
#pragma once

// A small level for the heroes' tests, kept in this header so the tests of the pickups (which
// link the defences) share it.

#include "core/CoreRegistration.h"
#include "core/GeneralScr.h"
#include "core/UpdateDispatcher.h"
#include "heroes/CameraMove.h"
#include "heroes/HeroScr.h"
#include "heroes/HeroesRegistration.h"
#include "platform/audio/RecordingAudioManager.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/skeleton/SkeletonDataLoader.h"
#include "platform/skeleton/SkeletonRegistration.h"
#include "platform/ui/Camera.h"
#include "platform/ui/UiRegistration.h"
#include "waves/GameManagerScr.h"
#include "waves/WavesRegistration.h"
#include "zombies/ZombieScr.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace holdout::herotest {

/// Weapon looks of the test hero, weapon 1 first.
inline const std::vector<std::string>& WeaponLooks() {
    // The order matters: entry i belongs to weapon i + 1, as do the entries of the six-element
    // tables in HeroFields.
    static const std::vector<std::string> looks{"Revolver", "Automat", "Vintovka", "Gun4", "Gun5", "Gun6"};
    return looks;
}

/// A skeleton with a skin per weapon look and, per look, 1-second animations Stand_, Run_, Walk_,
/// Shoot_ and Die_ followed by the look.
inline std::shared_ptr<const skeleton::SkeletonData> HeroSkeleton() {
    nlohmann::json j;
    j["bones"] = nlohmann::json::array({{{"name", "root"}}});
    j["skins"] = nlohmann::json::object();
    j["animations"] = nlohmann::json::object();
    // These keys have to match the names that HeroFields puts into its animation tables; both are
    // built from WeaponLooks, so a new look reaches both sides.
    for (const std::string& look : WeaponLooks()) {
        j["skins"][look] = nlohmann::json::object();
        for (const char* kind : {"Stand_", "Run_", "Walk_", "Shoot_", "Die_"}) {
            j["animations"][kind + look] = {{"duration", 1}};
        }
    }
    return std::make_shared<const skeleton::SkeletonData>(skeleton::SkeletonDataLoader::FromJson(j, "hero.json"));
}

/// Per-weapon tables of the test hero: six weapons, clips of 10 and reserves of 50 (the sidearm
/// 12 and 99), 0.3 s between shots, damage 10 + weapon number.
inline nlohmann::json HeroFields() {
    nlohmann::json f;
    // Builds a six-entry name table, for example "Run_Revolver" first for the prefix "Run_".
    auto names = [](const char* prefix) {
        nlohmann::json a = nlohmann::json::array();
        for (const std::string& look : WeaponLooks()) a.push_back(prefix + look);
        return a;
    };
    f["ShootAnimName"] = names("Shoot_");
    f["StandAnimName"] = names("Stand_");
    f["WalkAnimName"] = names("Walk_");
    f["RunAnimName"] = names("Run_");
    f["DieAnimName"] = names("Die_");
    f["WeaponsName"] = WeaponLooks();
    // Muzzle offset from the hero: standing at (0, -200) and facing right, he fires from (20,
    // -190).
    f["BulletOffset"] = nlohmann::json::array({{20, 10}, {20, 10}, {20, 10}, {20, 10}, {20, 10}, {20, 10}});
    // The sidearm differs from the other weapons here too: 0.5 s against 0.3 s.
    f["WeaponsTimeReload"] = {0.5, 0.3, 0.3, 0.3, 0.3, 0.3};
    // Every weapon has its own damage, so a test can tell from a bullet's Dmg which weapon fired
    // it: 11 is weapon 1, 14 is weapon 4.
    f["WeaponsDmg"] = {11, 12, 13, 14, 15, 16};
    f["WeaponAmmo"] = {99, 50, 50, 50, 50, 50};
    f["WeaponMaxAmmo"] = {99, 50, 50, 50, 50, 50};
    f["WeaponClipMaxAmmo"] = {12, 10, 10, 10, 10, 10};
    // Both names need a template of the same name, which the constructor of HeroTestWorld puts in
    // place.
    f["Bullets"] = {"Bullet", "HeavyBullet"};
    return f;
}

/// A level without scene files: the general controller, input, physics, the per-frame
/// dispatcher, on a fixed frame of 1/60 s.
struct HeroTestWorld {
    /// `more` registers further classes (the pickups' suites add the defences).
    explicit HeroTestWorld(const std::function<void(engine::Registry&)>& more = {})
        : registry(std::make_shared<engine::Registry>()),
          store(std::make_shared<prefs::MemoryPrefStore>()),
          audio(std::make_shared<audio::RecordingAudioManager>()),
          script(std::make_shared<input::ScriptedInput>()) {
        // Classes are registered before the world is made and before anything is created by type
        // name or AddComponent; the caller's extra classes come last, still ahead of the world.
        RegisterCore(*registry);
        UpdateDispatcher::Register(*registry);
        ui::RegisterUi(*registry);
        skeleton::RegisterSkeleton(*registry);
        physics::RegisterPhysics(*registry);
        RegisterWaves(*registry);
        ZombieScr::Register(*registry);
        RegisterHeroes(*registry);
        if (more) more(*registry);
        world = std::make_unique<engine::World>(registry, engine::DataFiles{}, 11);
        // AddZombie looks up "ZombiesHitBox" and dereferences the result, and the bullet template
        // names "Bullets", so renaming a layer here means changing those places as well.
        world->setLayers(engine::LayerTable({"Default", "ZombiesHitBox", "Bullets"}));
        // Seconds converts with the same 60 frames per second; change both together.
        world->clock().setFixedDeltaTime(1.0f / 60);
        world->SetService<prefs::PrefStore>(store);
        world->SetService<audio::AudioManager>(audio);
        world->files().Put("text/lang.txt", "[ru]\n[en]\n");
        // The key "hero" is what the skeletonDataAsset of AddHero's template refers to.
        world->assets().Put<skeleton::SkeletonData>("hero", HeroSkeleton());
        input::InputSystem::Install(*world)->AddSource(script);
        physics = physics::PhysicsWorld::Install(*world);

        engine::GameObject& generalObj = world->CreateObject("GeneralObj");
        general = &generalObj.AddComponent<GeneralScr>();
        // Cue i gets the name "cue" + i and lands at index i of Sounds. Played and the tests' own
        // lookups rely on that match, so nothing may be pushed into Sounds before this loop.
        for (int i = 0; i <= 42; ++i) {
            auto clip =
                std::make_shared<audio::AudioClip>("cue" + std::to_string(i), std::vector<int16_t>(100, 0), 1, 100);
            cues.push_back(clip);
            general->Sounds.push_back({clip->name(), clip});
        }
        world->CreateObject("Dispatcher").AddComponent<UpdateDispatcher>();
        PutTemplate("Bullet", BulletJson("Bullet"));
        PutTemplate("HeavyBullet", BulletJson("HeavyBullet"));
    }

    // The bullet is a 4 by 4 trigger box on the "Bullets" layer with a speed of 10. Its clones
    // appear in the world as "Bullet(Clone)", the name by which the tests find and count them.
    static std::string BulletJson(const std::string& name) {
        nlohmann::json j = {
            {"name", name},
            {"layer", "Bullets"},
            {"components",
             {{{"type", "SpriteRenderer"}},
              {{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {4, 4}}},
              {{"type", "BulletScr"}, {"Speed", 10}}}}};
        return j.dump();
    }

    // The file has to be stored before templates().Get asks for it by name.
    engine::TemplateRef PutTemplate(const std::string& name, const std::string& json) {
        world->files().Put("templates/" + name + ".json", json);
        return engine::TemplateRef{world->templates().Get(name)};
    }

    /// Hero `player` from a template with the test tables and `fields` on top, at `at`.
    HeroScr& AddHero(int player = 1, const nlohmann::json& fields = nlohmann::json::object(),
                     engine::Vector3 at = {0, -200, 0}) {
        nlohmann::json hero = HeroFields();
        // Replaces whole top-level entries: passing WeaponAmmo swaps the complete array, not
        // single numbers. The type and the player number are written afterwards, so `fields`
        // cannot change them.
        hero.update(fields);
        hero["type"] = "HeroScr";
        hero["PlayerNumber"] = player;
        // The number in the name gives players 1 and 2 separate templates, so one hero's fields do
        // not end up in the other's file.
        const std::string name = "Hero" + std::to_string(player);
        nlohmann::json children = nlohmann::json::array();
        for (const char* child : {"Ice", "Ice2", "Acid", "Acid2", "Construct", "Shield"}) {
            // Of the six children only "Construct" starts active; the ice, acid and shield objects
            // start hidden.
            const bool shown = std::string(child) == "Construct";
            children.push_back({{"name", child}, {"active", shown}});
        }
        nlohmann::json j = {{"name", name},
                            {"tag", "Heroes"},
                            {"components",
                             {{{"type", "SkeletonAnimation"},
                               {"skeletonDataAsset", "hero"},
                               {"animationName", "Stand_Revolver"}},
                              hero}},
                            {"children", children}};
        // Holds the reference in a local so that the template outlives the Instantiate call below.
        engine::TemplateRef t = PutTemplate(name, j.dump());
        engine::GameObject& o = world->Instantiate(*t.get(), at, {});
        o.setName("Hero" + std::to_string(player) + "Obj");
        return *o.GetComponent<HeroScr>();
    }

    /// A zombie with a hit box on child 0 (layer "ZombiesHitBox"), listed in FindedZombies.
    ZombieScr& AddZombie(engine::Vector3 at, float hp = 1000) {
        engine::GameObject& o = world->CreateObject("Zombie");
        o.setTag("Zombies");
        o.transform().setPosition(at);
        // Created before "Muzzle", which makes it child 0; swapping the two would move the hit box
        // to child 1.
        engine::GameObject& box = world->CreateObject("HitBox", &o.transform());
        box.setLayer(*world->layers().Index("ZombiesHitBox"));
        box.transform().setLocalPosition({});
        box.AddComponent<physics::BoxCollider2D>().size = {20, 60};
        world->CreateObject("Muzzle", &o.transform());
        auto& z = o.AddComponent<ZombieScr>();
        // Both values are set directly, so a zombie can be hit before any frame has run. The burst
        // test depends on this: it adds zombies and shoots at once.
        z.MaxHp = hp;
        z.Hp = hp;
        general->FindedZombies.emplace_back(&o);
        return z;
    }

    /// "Main Camera" with a camera of the given field of view at z = -distance.
    CameraMove& AddCamera(float x, float distance = 600, float fieldOfView = 60, float aspect = 2) {
        engine::GameObject& o = world->CreateObject("Main Camera");
        o.transform().setPosition({x, 0, -distance});
        auto& camera = o.AddComponent<ui::Camera>();
        camera.fieldOfView = fieldOfView;
        camera.aspect = aspect;
        auto& move = o.AddComponent<CameraMove>();
        // Limits far beyond the field, where heroes stay between x = -1040 and 3000, so they do
        // not hold the camera back.
        move.MinX = -100000;
        move.MaxX = 100000;
        return move;
    }

    /// The wave director, switched off: only its fields are read.
    GameManagerScr& AddDirector() {
        auto& director = world->CreateObject("GameManager").AddComponent<GameManagerScr>();
        director.setEnabled(false);
        return director;
    }

    // The player's number is part of the axis name, as in "Horizontal2", the name hero 2 reads.
    void Axis(int player, float h, float v) {
        script->SetAxis("Horizontal" + std::to_string(player), h);
        script->SetAxis("Vertical" + std::to_string(player), v);
    }

    // The audio is advanced after each world frame by the same delta, which keeps the recorded
    // play times in game seconds.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->Frame();
            audio->Update(world->clock().deltaTime());
        }
    }
    // Rounds to the nearest frame, so a product just under a whole number does not lose a frame:
    // 1.9 s is 114 frames, 0.15 s is 9.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

    /// How often cue `index` was played.
    int Played(int index) const { return static_cast<int>(audio->playCount("cue" + std::to_string(index))); }

    std::shared_ptr<engine::Registry> registry;
    std::shared_ptr<prefs::MemoryPrefStore> store;
    std::shared_ptr<audio::RecordingAudioManager> audio;
    std::shared_ptr<input::ScriptedInput> script;
    std::vector<std::shared_ptr<const audio::AudioClip>> cues;
    // Declared after the registry, the store, the audio and the input script, so it is destroyed
    // before them.
    std::unique_ptr<engine::World> world;
    std::shared_ptr<physics::PhysicsWorld> physics;
    // Not owned: points at the component on "GeneralObj" and is valid only while the world lives.
    GeneralScr* general = nullptr;
};

}  // namespace holdout::herotest
