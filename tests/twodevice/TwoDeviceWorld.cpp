/*
 * Builds a small device in memory whose link ends in a second endpoint that records what is sent.
 * The constructor fills in templates and scenes and then calls StartLevel, which connects the
 * link, loads Game_level and looks up the components that tests use. Restart clears objects, link,
 * clock and random state before it calls StartLevel again, so both ways in share the same last
 * steps. Frames advances the world and collects its messages, and TakeSent hands them over.
 */
#include "tests/twodevice/TwoDeviceWorld.h"

#include "core/CoreRegistration.h"
#include "core/UpdateDispatcher.h"
#include "defences/ItemScr.h"
#include "heroes/HeroesRegistration.h"
#include "platform/ui/Text.h"
#include "twodevice/TwoDeviceRegistration.h"
#include "waves/WavesRegistration.h"
#include "zombies/ZombiesRegistration.h"

#include <string>
#include <utility>

namespace holdout::testing {

namespace {

// Registers the component types that the JSON below and the tests refer to by name. A new
// component in a template or scene needs its registration here.
std::shared_ptr<engine::Registry> TestRegistry() {
    auto r = std::make_shared<engine::Registry>();
    RegisterCore(*r);
    RegisterTwoDevice(*r);
    UpdateDispatcher::Register(*r);
    RegisterZombies(*r);
    RegisterWaves(*r);
    RegisterHeroes(*r);
    ItemScr::Register(*r);
    ui::Text::Register(*r);
    return r;
}

/// The copy templates by index: zombie copies, corpses, the hero copy and item copies.
std::string CopyList() {
    std::string list;
    // Gives 26 entries: corpses at 1, 4, 6, 8, 10 and the even places from 16 to 24, the hero copy
    // at 2, items at 11 to 14 and 25, and zombies elsewhere. The receiver picks templates by
    // index, so moving an entry changes what a message creates.
    for (int i = 0; i < 26; ++i) {
        std::string name = "ZCopy";
        if (i == 2) name = "HeroCopy";
        else if (i == 25) name = "ICopy5";
        else if (i >= 11 && i <= 14) name = "ICopy";
        else if (i == 1 || i == 4 || i == 6 || i == 8 || i == 10 || (i >= 16 && i % 2 == 0)) name = "Corpse";
        list += (i ? ", \"" : "\"") + name + "\"";
    }
    return "[" + list + "]";
}

}  // namespace

// startRandom_ is read before anything is loaded, so Restart can return to the state that the
// first level started from.
TwoDeviceWorld::TwoDeviceWorld(bool server)
    : world(std::make_unique<engine::World>(TestRegistry(), engine::DataFiles{})), startRandom_(world->random().state()) {
    world->clock().setFixedDeltaTime(1.0f / 60);
    auto& files = world->files();
    files.Put("templates/ZCopy.json", R"({"name": "ZCopy", "tag": "Zombies", "components": [
        {"type": "ZombieBScr", "TypeZombie": 1, "Cost": 2, "RandomScins": ["A", "B"], "MoneyObj": "Money"},
        {"type": "IDScr"}]})");
    files.Put("templates/Corpse.json", R"({"name": "Corpse"})");
    files.Put("templates/Money.json", R"({"name": "Money"})");
    files.Put("templates/WinWindow.json", R"({"name": "WinWindow"})");
    files.Put("templates/HeroCopy.json", R"({"name": "HeroCopy", "tag": "Heroes", "components": [{"type": "HeroBScr"}]})");
    files.Put("templates/ICopy.json", R"({"name": "ICopy", "tag": "Items", "components": [
        {"type": "ItemScr", "Hp": 70}, {"type": "IDScr"}]})");
    files.Put("templates/ICopy5.json", R"({"name": "ICopy5", "tag": "Items", "components": [
        {"type": "ItemScr", "TypeItem": 5}, {"type": "IDScr"}]})");
    const std::string role = server ? "true" : "false";
    // The role is spliced into the JSON as a bare true or false. CenterXY is the point from which
    // offsets on the wire are measured.
    files.Put("scenes/Game_level.json", R"({"objects": [
        {"name": "GeneralObj", "components": [
            {"type": "GeneralScr", "isMultiplayer": true, "isServer": )" + role + R"(, "CenterXY": [-1000, -500],
             "isSound": false, "ZombiesB": )" + CopyList() + R"(},
            {"type": "StateSync"}]},
        {"name": "GBtObj", "components": [{"type": "GBtScr"}]},
        {"name": "Dispatcher", "components": [{"type": "UpdateDispatcher"}]},
        {"name": "WaveTx", "components": [{"type": "Text"}]},
        {"name": "ZombiesTx", "components": [{"type": "Text"}]},
        {"name": "GameManager", "components": [{"type": "GameManagerScr", "WinObj": "WinWindow"}]}]})");
    files.Put("scenes/Levels_level.json", R"({"objects": []})");
    files.Put("scenes/Game_level2.json", R"({"objects": []})");
    files.Put("scenes/Game_level3.json", R"({"objects": []})");
    world->setSceneList({"Levels_level", "Game_level", "Game_level2", "Game_level3"});
    // Comes last, because loading the level needs the files and the scene list set above.
    StartLevel();
}

void TwoDeviceWorld::Restart() {
    // Everything goes, the objects kept across scene loads too.
    for (engine::GameObject* o : world->objects()) {
        // Destroying the roots is enough, as children go with their parents.
        if (o->transform().parent() == nullptr) world->Destroy(o);
    }
    // The old link lives on until the level's components, as they go, have let go of it.
    const std::shared_ptr<devicelink::LoopbackPair> old = std::exchange(pair, std::make_shared<devicelink::LoopbackPair>(true));
    // All of this comes before StartLevel, whose load and first frame already use the clock, the
    // random generator and the message record.
    sent.clear();
    world->ClearQuit();
    world->RestoreClock(0, 0);
    world->random().Restore(startRandom_);
    StartLevel();
}

void TwoDeviceWorld::StartLevel() {
    // An aliasing pointer: it points at the first endpoint but shares ownership of the whole pair,
    // so the pair lives as long as the world holds the service.
    world->SetService<devicelink::Transport>(std::shared_ptr<devicelink::Transport>(pair, &pair->first()));
    // The listener captures this, so the object must stay at its address while the link can
    // deliver.
    pair->second().setListener({.onMessage = [this](const Bytes& m) { sent.push_back(m); }});
    world->LoadSceneNow("Game_level");
    // Looked up anew on each start, since a restart destroys the objects behind the old pointers.
    // Pointers that a test took before a restart are stale too.
    general = world->Find("GeneralObj")->GetComponent<GeneralScr>();
    director = world->Find("GameManager")->GetComponent<GameManagerScr>();
    general->_GameManagerScr = director;
    Frames(1);
    // Drops what the first frame sent, so tests start with an empty record.
    TakeSent();
}

void TwoDeviceWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        world->Frame();
        // Polling after each frame moves that frame's messages into sent in the order they went
        // out.
        pair->second().Poll();
    }
}

std::vector<TwoDeviceWorld::Bytes> TwoDeviceWorld::TakeSent() {
    // Collects messages that were sent since the last frame, for instance by a direct call in a
    // test.
    pair->second().Poll();
    return std::exchange(sent, {});
}

}  // namespace holdout::testing
