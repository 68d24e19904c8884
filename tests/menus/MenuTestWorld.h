#pragma once

#include "core/GeneralScr.h"
#include "core/LinkFront.h"
#include "menus/LevelsBtScr.h"
#include "platform/audio/RecordingAudioManager.h"
#include "platform/engine/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/MemoryPrefStore.h"

#include <memory>
#include <string>
#include <vector>

namespace holdout::menutest {

/// Stands in for the transport front on "GBtObj" in the scenes a test writes (the menus do not
/// build on two-device play; the shipped scenes get the real one, which never connects here):
/// never connected, it keeps what it is asked to send. The first one lives through scene changes.
class StandInFront : public engine::Component, public LinkFront {
public:
    std::vector<Bytes> sent;

    void Awake() override;
    bool IsLinkConnected() const override { return false; }
    void GBt_SetRecieveListener(ReceiveListener) override {}
    void GBt_SendMessage(Bytes message) override { sent.push_back(std::move(message)); }
    void GBt_ServerCreate() override {}
    void Disconnect() override {}
    void GBt_EnableBluetooth() override {}
    void GBt_DisableBluetooth() override {}
    void GBt_Debug(const std::string&) override {}

    static void Register(engine::Registry& r) { r.Add<StandInFront>("GBtScr"); }
};

/// A headless world with the game core, the interface and the menus, a memory store that
/// outlives restarts, and a recording audio manager.
struct MenuTestWorld {
    /// What the world reads: scenes, templates and texts put in memory by the test, or the
    /// game's own data folders (the shipped data and, when the build made it, the generated art).
    enum class Data { InMemory, Shipped };

    explicit MenuTestWorld(Data data);

    std::shared_ptr<prefs::MemoryPrefStore> store = std::make_shared<prefs::MemoryPrefStore>();
    std::shared_ptr<audio::RecordingAudioManager> audio = std::make_shared<audio::RecordingAudioManager>();
    /// The keys and pads: the world's input reads it from Open on.
    std::shared_ptr<input::ScriptedInput> keys = std::make_shared<input::ScriptedInput>();
    std::unique_ptr<engine::World> world;
    /// The language the next Restart gives the game.
    std::string language = "en";

    /// Whether the build has drawn the game's art (the shipped scenes name its sprites).
    static bool GeneratedArtPresent();

    /// A new world over the same store: the next start of the game. Files put in memory must be
    /// put again.
    void Restart();
    /// Makes the world's interface and input services and opens the scene (call after putting files).
    void Open(const std::string& scene);
    void Frames(int n);
    /// Presses and releases the pointer over the middle of the named object, as a finger does: an
    /// element that is not clickable ignores it. False when the object is not on a canvas.
    bool Press(const std::string& name);

    /// What is wrong with the layout of the active buttons on a 1280 by 720 screen: a button
    /// leaving it, or two overlapping. Checks that there are at least `atLeast` buttons.
    std::vector<std::string> ButtonLayoutProblems(std::size_t atLeast) const;

    GeneralScr& general() const;
    LevelsBtScr& levels() const;
    /// The active object of that name; throws when there is none.
    engine::GameObject& At(const std::string& name) const;
    /// The object at a path of names from an active root ("Canvas/Group/Tab"), active or not;
    /// throws when there is none.
    engine::GameObject& AtPath(const std::string& path) const;
    /// Plays heard of the sound cue (the clips are named "cue00" … "cue42").
    std::vector<audio::PlayRecord> Heard(int cue) const;

    void PutScene(const std::string& name, const std::string& objects);
    void PutTemplate(const std::string& name, const std::string& json);
    /// The "GeneralObj" of every sound cue, as a scene object (JSON).
    static std::string GeneralObject(const std::string& extraFields = "");

private:
    Data data_;
    std::shared_ptr<engine::Registry> registry_;
    std::vector<std::shared_ptr<const audio::AudioClip>> cues_;
};

}  // namespace holdout::menutest
