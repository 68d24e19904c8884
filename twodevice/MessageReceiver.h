#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"
#include "twodevice/Messages.h"
#include "twodevice/PeerGuard.h"

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

class GeneralScr;

/// Applies the messages of the other device to this one: the client follows the server's full
/// state (the server's hero, zombies and items), wave status, shots and scene changes; the server
/// follows the client's hero and builds the barricades the client places.
///
/// A message is outside input. One whose length does not match its layout exactly, whose code is
/// unknown, that is meant for the other role (a client never sends full states, shots, wave status
/// or scenes), or that names a weapon, item or template that does not exist (a weapon beyond 6, a
/// barricade, a copy template) is dropped whole before anything of it is applied; a look the copy
/// does not have keeps the copy's own look. Nothing is ever read outside the message. A client's
/// placement is built only where a barricade could stand (next to the client's hero, on a spot no
/// item takes) and at most once a second. Every drop is counted in the guard, which logs one line
/// of a kind a second.
class MessageReceiver {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// How far from the client's hero (its copy's last reported place) a placement may be.
    static constexpr float kBuildReachX = 320, kBuildReachY = 200;
    /// A placement this close to an item (centre to centre) would overlap it.
    static constexpr float kItemClearanceX = 80, kItemClearanceY = 120;

    /// Applies one message; false when it was dropped or ignored. `guard` is what this device
    /// keeps about the other's messages (the version without one keeps nothing between calls).
    static bool Apply(GeneralScr& general, const Bytes& data, PeerGuard& guard);
    static bool Apply(GeneralScr& general, const Bytes& data);

    /// Why a message of this length and content cannot be read to its end as its code says; ""
    /// when it can.
    static std::string LayoutError(const Bytes& data);

private:
    // One message each, read whole and checked; false when it was dropped.
    static bool Take(GeneralScr& general, PeerGuard& guard, const FullStateMessage& m);
    static bool Take(GeneralScr& general, PeerGuard& guard, const ShotMessage& m);
    static bool Take(GeneralScr& general, PeerGuard& guard, const ClientHeroMessage& m);
    static bool Take(GeneralScr& general, PeerGuard& guard, const PlacementMessage& m);
    static bool Take(GeneralScr& general, PeerGuard& guard, const WaveStatusMessage& m);
    static bool Take(GeneralScr& general, PeerGuard& guard, const SceneMessage& m);
    /// Applies the other hero's state to its copy here.
    static void HeroRecieved(GeneralScr& general, const HeroState& hero);
    /// Whether w is a weapon number (1 to 6). A weapon that the own hero's animation and skin
    /// lists do not reach moves the copy without changing its look.
    static bool WeaponKnown(GeneralScr& general, PeerGuard& guard, std::uint8_t w);
    /// Whether a barricade may stand at `at`; logs why not.
    static bool PlacementFits(GeneralScr& general, PeerGuard& guard, const engine::Vector3& at);
};

}  // namespace holdout
