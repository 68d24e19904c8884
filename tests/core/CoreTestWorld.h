#pragma once

#include "core/CoreRegistration.h"
#include "core/GeneralScr.h"
#include "core/HeroSeat.h"
#include "core/LevelCatalog.h"
#include "core/LinkFront.h"
#include "core/RewardedAds.h"
#include "core/SpellBarRack.h"
#include "core/WaveStatus.h"
#include "platform/audio/RecordingAudioManager.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPrefStore.h"

#include <memory>
#include <string>
#include <vector>

namespace holdout::coretest {

/// Stands in for a level's hero: only what the general controller touches.
class FakeHero : public engine::Component, public HeroSeat {
public:
    std::int32_t PlayerNumber = 0;
    void TakeSeat(std::int32_t playerNumber) override { PlayerNumber = playerNumber; }
    static void Register(engine::Registry& r) { r.Add<FakeHero>("FakeHero"); }
};

/// Stands in for the wave director.
class FakeWaves : public engine::Component, public WaveStatus {
public:
    std::int32_t TimeToWave = 5;
    std::int32_t KilledZombies = 0;
    std::int32_t CurrentWave = 0;
    std::int32_t AlmazesCollected = 0;
    std::int32_t SecondsToWave() const override { return TimeToWave; }
    std::int32_t WaveNumber() const override { return CurrentWave; }
    std::int32_t ZombiesKilled() const override { return KilledZombies; }
    void SetDiamondsCollected(std::int32_t diamonds) override { AlmazesCollected = diamonds; }
    static void Register(engine::Registry& r) { r.Add<FakeWaves>("FakeWaves").field("TimeToWave", &FakeWaves::TimeToWave); }
};

/// Stands in for the level canvas with its spell bars.
class FakeCanvas : public engine::Component, public SpellBarRack {
public:
    std::vector<engine::Ref<engine::GameObject>> HeroesSpellsArr;
    std::vector<engine::Ref<engine::GameObject>> HeroesSpellBars() const override { return HeroesSpellsArr; }
    static void Register(engine::Registry& r) {
        r.Add<FakeCanvas>("CanvasScr").field("HeroesSpellsArr", &FakeCanvas::HeroesSpellsArr);
    }
};

/// Stands in for the level list of the level selection.
class FakeLevels : public engine::Component, public LevelCatalog {
public:
    std::vector<std::string> Names;
    std::optional<std::string> LevelNameAt(std::int32_t index) const override {
        if (index < 0 || index >= static_cast<std::int32_t>(Names.size())) return std::nullopt;
        return Names[static_cast<std::size_t>(index)];
    }
    static void Register(engine::Registry& r) { r.Add<FakeLevels>("LevelsBtScr").field("Names", &FakeLevels::Names); }
};

/// Stands in for the rewarded-ad mediator.
class FakeAds : public engine::Component, public RewardedAds {
public:
    bool loaded = false;
    int rewards = 0;
    int shown = 0;
    bool isLoaded() const override { return loaded; }
    bool isRewarded() override {
        if (rewards == 0) return false;
        rewards = 0;  // one flag, like the real one
        return true;
    }
    void ShowAd() override { ++shown; }
    static void Register(engine::Registry& r) { r.Add<FakeAds>("AdmobMediator"); }
};

/// Stands in for the transport front: records what it is asked; lives through scene changes.
class FakeFront : public engine::Component, public LinkFront {
public:
    void Awake() override { world().DontDestroyOnLoad(gameObject()); }
    bool connected = false;
    ReceiveListener listener;
    std::vector<Bytes> sent;
    std::vector<std::string> calls;
    bool IsLinkConnected() const override { return connected; }
    void GBt_SetRecieveListener(ReceiveListener l) override { listener = std::move(l); }
    void GBt_SendMessage(Bytes m) override { sent.push_back(std::move(m)); }
    void GBt_ServerCreate() override { calls.push_back("ServerCreate"); }
    void Disconnect() override { calls.push_back("Disconnect"); }
    void GBt_EnableBluetooth() override { calls.push_back("Enable"); }
    void GBt_DisableBluetooth() override { calls.push_back("Disable"); }
    void GBt_Debug(const std::string& mess) override { calls.push_back("Debug " + mess); }
    static void Register(engine::Registry& r) { r.Add<FakeFront>("FakeFront"); }
};

/// A world with the game core, the fakes above, a memory store, a recording audio manager, a
/// "lang" text and the sound cues "cue00".."cue42".
struct CoreTestWorld {
    CoreTestWorld();

    std::shared_ptr<engine::Registry> registry;
    std::shared_ptr<prefs::MemoryPrefStore> store;
    std::shared_ptr<audio::RecordingAudioManager> audio;
    std::unique_ptr<engine::World> world;
    std::vector<std::shared_ptr<const audio::AudioClip>> cues;

    /// A new world over the same store (the next start of the application).
    void Restart();
    /// Runs frames and lets the sounds play on.
    void Frames(int n);
    /// A scene file of these objects (JSON text of the object list).
    void PutScene(const std::string& name, const std::string& objects);
    void PutTemplate(const std::string& name, const std::string& json);
    /// The general controller of the scene, or nullptr.
    GeneralScr* general() const;
    /// The JSON of a "GeneralObj" with every cue, the test heroes and the bot; extra fields of the
    /// controller and extra components (JSON objects, comma-separated) may be added.
    static std::string GeneralObject(const std::string& extraFields = "", const std::string& extraComponents = "");
};

}  // namespace holdout::coretest
