#pragma once

#include "core/GeneralScr.h"
#include "core/HeroLife.h"
#include "platform/audio/RecordingAudioManager.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "waves/GameManagerScr.h"
#include "waves/SpawnPointScr.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace holdout::wavestest {

/// Stands in for a hero: only what the hero check reads.
class TestHero : public engine::Component, public HeroLife {
public:
    bool isDie = false;
    bool IsDead() const override { return isDie; }
    static void Register(engine::Registry& r) { r.Add<TestHero>("TestHero"); }
};

/// Zombie quotas of one wave, kind 1 first.
using Quotas = std::vector<int>;

/// One wave of a test table.
struct Wave {
    int maxObjects = 50;
    int maxDifficul = 50;
    int spawnPoints = 1;
    Quotas quotas;
};

/// A wave table text with the first section MaxObjects_N and the others in the usual order.
std::string TableText(const std::vector<Wave>& waves);

/// A level without scene files: the general controller, a canvas with the two labels, spawn
/// points and the wave director, on a fixed frame time.
struct WavesTestWorld {
    /// With `shippedData` the game's data folder is searched after the files the test puts.
    explicit WavesTestWorld(float frameSeconds = 0.1f, bool shippedData = false);

    std::shared_ptr<engine::Registry> registry;
    std::shared_ptr<prefs::MemoryPrefStore> store;
    std::shared_ptr<audio::RecordingAudioManager> audio;
    std::vector<std::shared_ptr<const audio::AudioClip>> cues;
    std::unique_ptr<engine::World> world;
    GeneralScr* general = nullptr;

    engine::TemplateRef PutTemplate(const std::string& name, const std::string& json);
    /// The zombie template every test spawn list uses: tagged "Zombies".
    engine::TemplateRef Zombie();
    /// A spawn point with 20 entries of the test zombie, difficulty 1 and weight 1 each.
    SpawnPointScr& AddSpawnPoint(const std::string& name, engine::Vector3 at = {});
    /// The director on "GameManager" reading the table `text` (under the name "WavesArray"),
    /// using the spawn points made so far.
    GameManagerScr& AddDirector(const std::string& text, std::int32_t TimeToWave = 1);
    /// A living hero tagged "Heroes".
    TestHero& AddHero();

    void Frames(int n);
    void Seconds(float seconds);
    std::string Label(const std::string& name) const;
    /// Live objects with that name.
    int Count(const std::string& name) const;

    std::vector<engine::Ref<engine::GameObject>> spawnPoints;
};

}  // namespace holdout::wavestest
