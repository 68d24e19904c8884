// The message receiver of one role (HOLDOUT_FUZZ_SERVER 1: the server, 0: the client): any
// messages of the other device are applied or dropped, a dropped one leaves the world exactly as
// it was, and the game plays on after them.
#include "fuzz/FuzzCheck.h"
#include "tests/twodevice/TwoDeviceWorld.h"
#include "twodevice/MessageReceiver.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

using holdout::MessageReceiver;
using holdout::fuzz::Check;
using holdout::testing::TwoDeviceWorld;

namespace {

/// What a message could change: every object where it is, the wave numbers, the scene.
struct Snapshot {
    std::vector<std::tuple<std::string, bool, float, float>> objects;
    std::vector<std::int32_t> director;
    bool won = false;
    std::string scene;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const TwoDeviceWorld& d) {
    Snapshot s;
    for (const engine::GameObject* o : d.world->objects()) {
        const auto p = o->transform().position();
        s.objects.emplace_back(o->name(), o->activeSelf(), p.x, p.y);
    }
    // Looked up each time: a scene change takes the level's objects away.
    const engine::GameObject* manager = d.world->Find("GameManager");
    if (const auto* g = manager != nullptr ? manager->GetComponent<holdout::GameManagerScr>() : nullptr) {
        s.director = {g->TimeToWave, g->SumZombies, g->MaxSumZombies, g->CurrentWave, g->KilledZombies};
        s.won = g->isWin;
    }
    s.scene = d.world->activeSceneName();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One device for the run, its level loaded afresh for each input: building the world each time
    // would take most of the run.
    static TwoDeviceWorld device(HOLDOUT_FUZZ_SERVER != 0);
    device.world->LoadSceneNow("Game_level");
    engine::GameObject* manager = device.world->Find("GameManager");
    device.director = manager->GetComponent<holdout::GameManagerScr>();
    device.general = device.world->Find("GeneralObj")->GetComponent<holdout::GeneralScr>();
    device.general->_GameManagerScr = device.director;
    device.Frames(1);
    device.TakeSent();
    // Messages one after another, each a length byte and its bytes; a frame runs after each.
    for (std::size_t at = 0; at < size;) {
        engine::GameObject* generalObj = device.world->Find("GeneralObj");
        auto* general = generalObj != nullptr ? generalObj->GetComponent<holdout::GeneralScr>() : nullptr;
        if (general == nullptr) break;  // a scene without the controller: nothing receives any more
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        const std::vector<std::uint8_t> message(data + at + 1, data + at + 1 + length);
        at += 1 + length;
        const Snapshot before = Take(device);
        if (!MessageReceiver::Apply(*general, message)) {
            Check(Take(device) == before, "a dropped message changed the world");
        }
        device.Frames(1);
    }
    return 0;
}
