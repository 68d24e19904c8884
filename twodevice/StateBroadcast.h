#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "twodevice/Messages.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace holdout {

class GeneralScr;

/// Builds the messages one device sends the other on every send tick: the server's full state of
/// the level (code 1) and its wave status (code 5), the client's own hero (code 3).
///
/// Every message starts with its code; positions are offsets from the general controller's
/// CenterXY, 16 bits each, and quantities are cut to their low bits. A message that cannot be
/// built (no hero, a full package) is not returned.
class StateBroadcast {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::uint8_t kFullState = FullStateMessage::kCode;
    static constexpr std::uint8_t kShot = ShotMessage::kCode;
    static constexpr std::uint8_t kClientHero = ClientHeroMessage::kCode;
    static constexpr std::uint8_t kPlacement = PlacementMessage::kCode;
    static constexpr std::uint8_t kWaveStatus = WaveStatusMessage::kCode;
    static constexpr std::uint8_t kScene = SceneMessage::kCode;
    /// Bytes of the fixed part of a full-state message, of one zombie and of one item.
    static constexpr std::size_t kFullStateFixed = wire::MessageSize<FullStateMessage>();
    static constexpr std::size_t kZombieEntry = wire::FixedSize<ZombieState>();
    static constexpr std::size_t kItemEntry = wire::FixedSize<ItemState>();
    static constexpr std::size_t kClientHeroSize = wire::MessageSize<ClientHeroMessage>();
    static constexpr std::size_t kWaveStatusSize = wire::MessageSize<WaveStatusMessage>();

    /// The server's full state, built in the general controller's WritePackage: its hero, every
    /// zombie of FindedZombies and every item of FindedItems, and `deaths`. None when they do not
    /// fit the package (far beyond the most a level holds).
    static std::optional<Bytes> FullState(GeneralScr& general, std::vector<ZombieDeath> deaths = {});
    /// The client's own hero, in the same package.
    static std::optional<Bytes> ClientHero(GeneralScr& general);
    /// The wave director's clock, counts and win (numbers beyond a field are held at its limits).
    static std::optional<Bytes> WaveStatus(GeneralScr& general);

    /// The client's placement of barricade `kind` (an index into the hero's ItemsToCreate) at a world
    /// position, for the construction shop window to send; positions are guarded offsets.
    static Bytes Placement(std::uint8_t kind, const engine::Vector3& position, const engine::Vector2& centerXY);

    /// A shot of the server's own hero, for the client to show at its copy: the weapon (1-based) and
    /// the direction in degrees (0 facing right, 180 facing left; weapon 3 fans out on its own).
    static Bytes Shot(std::uint8_t weapon, std::uint16_t angle);
    static constexpr std::size_t kShotSize = wire::MessageSize<ShotMessage>();

    /// A coordinate as the wire carries it: truncated toward zero, held within 32 bits (NaN is 0).
    static std::int32_t WireInt(float value);

private:
    /// The hero as the messages carry it; keeps its offset in the controller's Hero1XY.
    static HeroState Hero(GeneralScr& general, engine::GameObject& hero);
    /// Writes a message into the controller's write package; none when it does not fit.
    template <class M>
    static std::optional<Bytes> Package(GeneralScr& general, const M& message, const char* what);
};

}  // namespace holdout
