// The message receiver of one role (HOLDOUT_FUZZ_SERVER 1: the server, 0: the client): any
// messages of the other device are applied or dropped, a dropped one leaves the world exactly as
// it was, and the game plays on after them. Each input plays from the level as it starts, and the
// same input played again from there comes out the same.
#include "fuzz/FuzzCheck.h"
#include "tests/twodevice/TwoDeviceWorld.h"
#include "twodevice/MessageReceiver.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

using holdout::MessageReceiver;
using holdout::fuzz::Check;
using holdout::testing::TwoDeviceWorld;

namespace {

/// What a message could change: every object where it is, the wave numbers, the scene. Positions
/// as their bits, so that the same position compares equal even when it is not a number.
struct Snapshot {
    std::vector<std::tuple<std::string, bool, std::uint32_t, std::uint32_t>> objects;
    std::vector<std::int32_t> director;
    bool won = false;
    std::string scene;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const TwoDeviceWorld& d) {
    Snapshot s;
    for (const engine::GameObject* o : d.world->objects()) {
        const auto p = o->transform().position();
        s.objects.emplace_back(o->name(), o->activeSelf(), std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y));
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

/// How a run of messages ended: the world and everything the device sent on the way.
struct Outcome {
    Snapshot world;
    std::vector<TwoDeviceWorld::Bytes> sent;
    bool operator==(const Outcome&) const = default;
};

/// Messages one after another, each a length byte and its bytes; a frame runs after each.
Outcome Play(TwoDeviceWorld& device, const std::uint8_t* data, std::size_t size) {
    Outcome out;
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
        for (auto& m : device.TakeSent()) out.sent.push_back(std::move(m));
    }
    out.world = Take(device);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One device for the run, restarted after each input: building the world each time would take
    // most of the run. Restarting after rather than before leaves the memory as the input found it,
    // so the fuzzer's leak check only runs when something was really kept.
    static TwoDeviceWorld device(HOLDOUT_FUZZ_SERVER != 0);
    const Outcome first = Play(device, data, size);
    device.Restart();
    const Outcome again = Play(device, data, size);
    device.Restart();
    Check(again == first, "the same messages played from the restarted level came out differently");
    return 0;
}
