#pragma once

#include "twodevice/WireFormat.h"

#include <cstdint>
#include <vector>

namespace holdout {

// The messages the two devices exchange, each with its fields in wire order. Positions are
// offsets from the general controller's CenterXY; quantities are the low bits of the numbers
// they stand for.

/// A hero: where it stands, its weapon (1-based) and what it does.
struct HeroState {
    /// Bits of `flags`.
    static constexpr int kFacingLeft = 0;
    static constexpr int kShooting = 1;
    static constexpr int kDead = 2;

    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint8_t weapon = 1;
    std::uint8_t flags = 0;

    template <class Fields>
    static constexpr void Describe(Fields& f) {
        f.offset("x", &HeroState::x).offset("y", &HeroState::y).field("weapon", &HeroState::weapon).field("flags", &HeroState::flags);
    }
    bool operator==(const HeroState&) const = default;
};

/// One zombie of the server, for its copy on the client.
struct ZombieState {
    /// Bits of `flags`.
    static constexpr int kFlipped = 0;
    static constexpr int kAttacking = 1;
    static constexpr int kHitTint = 2;

    std::uint16_t id = 0;
    /// Not guarded, unlike the other offsets.
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint8_t flags = 0;
    std::uint8_t damage = 0;
    std::uint8_t push = 0;
    std::uint8_t reach = 0;
    std::uint8_t reward = 0;
    std::uint8_t kind = 0;
    std::uint8_t look = 0;

    template <class Fields>
    static constexpr void Describe(Fields& f) {
        f.field("id", &ZombieState::id)
            .field("x", &ZombieState::x)
            .field("y", &ZombieState::y)
            .field("flags", &ZombieState::flags)
            .field("damage", &ZombieState::damage)
            .field("push", &ZombieState::push)
            .field("reach", &ZombieState::reach)
            .field("reward", &ZombieState::reward)
            .field("kind", &ZombieState::kind)
            .field("look", &ZombieState::look);
    }
    bool operator==(const ZombieState&) const = default;
};

/// One item of the server (a barricade, a tower, a mine), for its copy on the client.
struct ItemState {
    std::uint16_t id = 0;
    std::uint8_t kind = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint8_t health = 0;

    template <class Fields>
    static constexpr void Describe(Fields& f) {
        f.field("id", &ItemState::id)
            .field("kind", &ItemState::kind)
            .offset("x", &ItemState::x)
            .offset("y", &ItemState::y)
            .field("health", &ItemState::health);
    }
    bool operator==(const ItemState&) const = default;
};

/// A zombie of the server that died since the last full state: its copy leaves with its corpse
/// and reward. A copy that leaves the list without one leaves quietly and pays nothing.
struct ZombieDeath {
    std::uint16_t id = 0;

    template <class Fields>
    static constexpr void Describe(Fields& f) {
        f.field("id", &ZombieDeath::id);
    }
    bool operator==(const ZombieDeath&) const = default;
};

/// The server's level on every send tick: its hero, every zombie and every item, and the zombies
/// that died since the last one.
struct FullStateMessage {
    static constexpr std::uint8_t kCode = 1;
    static constexpr wire::Receiver kFor = wire::Receiver::Client;

    HeroState hero;
    std::vector<ZombieState> zombies;
    std::vector<ItemState> items;
    std::vector<ZombieDeath> deaths;

    template <class Fields>
    static constexpr void Describe(Fields& f) {
        f.record("hero", &FullStateMessage::hero)
            .list("zombies", &FullStateMessage::zombies)
            .list("items", &FullStateMessage::items)
            .list("deaths", &FullStateMessage::deaths);
    }
    bool operator==(const FullStateMessage&) const = default;
};

/// A shot of the server's hero, for the client to show at its copy: the direction in degrees (0
/// facing right, 180 facing left; weapon 3 fans out on its own). Only the server sends shots.
struct ShotMessage {
    static constexpr std::uint8_t kCode = 2;
    static constexpr wire::Receiver kFor = wire::Receiver::Client;

    std::uint8_t weapon = 1;
    std::uint16_t angle = 0;

    template <class Fields>
    static constexpr void Describe(Fields& f) {
        f.field("weapon", &ShotMessage::weapon).field("angle", &ShotMessage::angle);
    }
    bool operator==(const ShotMessage&) const = default;
};

/// The client's own hero on every send tick.
struct ClientHeroMessage {
    static constexpr std::uint8_t kCode = 3;
    static constexpr wire::Receiver kFor = wire::Receiver::Server;

    HeroState hero;

    template <class Fields>
    static constexpr void Describe(Fields& f) {
        f.record("hero", &ClientHeroMessage::hero);
    }
    bool operator==(const ClientHeroMessage&) const = default;
};

/// The client places a barricade: an index into the hero's ItemsToCreate, and where.
struct PlacementMessage {
    static constexpr std::uint8_t kCode = 4;
    static constexpr wire::Receiver kFor = wire::Receiver::Server;

    std::uint8_t barricade = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;

    template <class Fields>
    static constexpr void Describe(Fields& f) {
        f.field("barricade", &PlacementMessage::barricade).offset("x", &PlacementMessage::x).offset("y", &PlacementMessage::y);
    }
    bool operator==(const PlacementMessage&) const = default;
};

/// The wave director's clock, counts and win.
struct WaveStatusMessage {
    static constexpr std::uint8_t kCode = 5;
    static constexpr wire::Receiver kFor = wire::Receiver::Client;

    std::uint8_t timeToWave = 0;
    std::uint8_t zombiesLeft = 0;
    std::uint8_t zombiesOfWave = 0;
    std::uint8_t wave = 0;
    std::uint16_t kills = 0;
    /// 1 once the server has won.
    std::uint8_t won = 0;

    template <class Fields>
    static constexpr void Describe(Fields& f) {
        f.field("timeToWave", &WaveStatusMessage::timeToWave)
            .field("zombiesLeft", &WaveStatusMessage::zombiesLeft)
            .field("zombiesOfWave", &WaveStatusMessage::zombiesOfWave)
            .field("wave", &WaveStatusMessage::wave)
            .field("kills", &WaveStatusMessage::kills)
            .field("won", &WaveStatusMessage::won);
    }
    bool operator==(const WaveStatusMessage&) const = default;
};

/// The server changes scene: kLevelList the level list, else the level of that number (1 the
/// first); the number of the level being played starts it again.
struct SceneMessage {
    static constexpr std::uint8_t kLevelList = 0;

    static constexpr std::uint8_t kCode = 6;
    static constexpr wire::Receiver kFor = wire::Receiver::Client;

    std::uint8_t scene = 0;

    template <class Fields>
    static constexpr void Describe(Fields& f) {
        f.field("scene", &SceneMessage::scene);
    }
    bool operator==(const SceneMessage&) const = default;
};

/// Every message, for the receiver's dispatch by code.
using Messages = wire::MessageList<FullStateMessage, ShotMessage, ClientHeroMessage, PlacementMessage, WaveStatusMessage,
                                   SceneMessage>;

}  // namespace holdout
