#pragma once

#include "core/GeneralScr.h"
#include "waves/GameManagerScr.h"
#include "platform/engine/World.h"
#include "platform/link/LoopbackPair.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace holdout::testing {

/// One device in a level scene "Game_level": the general controller with its state exchange, the
/// transport front on one end of an in-memory link, a per-frame dispatcher and a wave director.
/// The test plays the other device through the link's other end. Every copy template is small:
/// zombie copies "ZCopy" (looks "A", "B"), corpses "Corpse", the hero copy "HeroCopy", item copies
/// "ICopy" (kind 1) and "ICopy5" (kind 5). The director's labels are "WaveTx" and "ZombiesTx", its
/// win window "WinWindow".
struct TwoDeviceWorld {
    using Bytes = std::vector<std::uint8_t>;

    /// Reference point of the messages.
    static constexpr float kCx = -1000, kCy = -500;

    explicit TwoDeviceWorld(bool server);

    /// Back to the state just after construction: every object gone (those kept across scene loads
    /// too), a new link, the clock at zero and the random numbers where they began, then the level
    /// loaded and its first frame run. Nothing of what happened before is left.
    void Restart();

    /// The other device sends `message`; it arrives in the next frame.
    void Send(Bytes message) { pair->second().Send(std::move(message)); }
    /// Runs frames with a fixed 1/60 s frame time.
    void Frames(int n);
    /// Messages this device has sent (drained from the other end).
    std::vector<Bytes> TakeSent();

    std::vector<engine::GameObject*> Tagged(const char* tag) const { return world->FindGameObjectsWithTag(tag); }
    int Count(const char* name) const { return world->CountObjectsNamed(name); }

    std::shared_ptr<devicelink::LoopbackPair> pair = std::make_shared<devicelink::LoopbackPair>(true);
    std::unique_ptr<engine::World> world;
    GeneralScr* general = nullptr;
    GameManagerScr* director = nullptr;
    std::vector<Bytes> sent;

private:
    void StartLevel();

    engine::Random::State startRandom_;
};

/// Little-endian message building for tests.
struct MessageBuilder {
    TwoDeviceWorld::Bytes bytes;
    MessageBuilder& Byte(int v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    MessageBuilder& UShort(int v) {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        return *this;
    }
    MessageBuilder& Hero(int x, int y, int weapon, int flags) { return UShort(x).UShort(y).Byte(weapon).Byte(flags); }
    /// A zombie entry: identifier, offsets, flags, damage, push, reach, reward, kind, look.
    MessageBuilder& Zombie(int id, int x, int y, int flags = 0, int kind = 1, int look = 0) {
        return UShort(id).UShort(x).UShort(y).Byte(flags).Byte(4).Byte(3).Byte(52).Byte(2).Byte(kind).Byte(look);
    }
    MessageBuilder& Item(int id, int kind, int x, int y, int hp) { return UShort(id).Byte(kind).UShort(x).UShort(y).Byte(hp); }
    TwoDeviceWorld::Bytes Done() const { return bytes; }
};

}  // namespace holdout::testing
