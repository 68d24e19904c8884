/*
 * Sends this device's state on each tick and hands incoming bytes to MessageReceiver together with
 * the one guard_. The controller is looked up on the same object at every call, and without it
 * nothing is sent or applied. Deaths are found by difference: the zombies kept in listed_ from one
 * full state are checked again when the next is built.
 */
#include "twodevice/StateSync.h"

#include "core/GeneralScr.h"
#include "platform/engine/GameObject.h"
#include "twodevice/MessageReceiver.h"
#include "twodevice/IDScr.h"
#include "twodevice/StateBroadcast.h"
#include "platform/engine/World.h"

namespace holdout {

GeneralScr* StateSync::general() const { return gameObject().GetComponent<GeneralScr>(); }

void StateSync::SendMess() {
    GeneralScr* g = general();
    if (g == nullptr) return;
    if (auto state = StateBroadcast::FullState(*g, TakeDeaths(*g))) g->GoogleSendMess(std::move(*state), false);
    // Without the wave status the client would never learn the wave numbers or the win.
    if (auto status = StateBroadcast::WaveStatus(*g)) g->GoogleSendMess(std::move(*status), false);
}

void StateSync::SendMessFromClient() {
    GeneralScr* g = general();
    if (g == nullptr) return;
    if (auto hero = StateBroadcast::ClientHero(*g)) g->GoogleSendMess(std::move(*hero), false);
}

void StateSync::Receive(const Bytes& data) {
    if (GeneralScr* g = general()) MessageReceiver::Apply(*g, data, guard_);
}

// An entry whose Ref has gone empty yields its ID once, because the list is then rebuilt from
// FindedZombies: with 4 and 7 listed and 7 destroyed, the result is {7} and 7 is no longer listed.
std::vector<ZombieDeath> StateSync::TakeDeaths(GeneralScr& g) {
    std::vector<ZombieDeath> deaths;
    const std::string& scene = g.world().activeSceneName();
    if (scene == listedScene_) {
        for (const auto& [id, zombie] : listed_) {
            if (zombie.get() == nullptr) deaths.push_back({id});
        }
    }
    listedScene_ = scene;
    listed_.clear();
    for (const auto& ref : g.FindedZombies) {
        engine::GameObject* o = ref.get();
        // A zombie without an IDScr is not remembered, so its death is not reported.
        const auto* id = o != nullptr ? o->GetComponent<IDScr>() : nullptr;
        if (id != nullptr) listed_.emplace_back(id->ID, o);
    }
    return deaths;
}

void StateSync::HeroShot(std::uint8_t weapon, std::uint16_t angle) {
    if (GeneralScr* g = general()) g->GoogleSendMess(StateBroadcast::Shot(weapon, angle), false);
}

void StateSync::Register(engine::Registry& r) { r.Add<StateSync>("StateSync"); }

}  // namespace holdout
