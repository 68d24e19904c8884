#pragma once

#include "platform/engine/GameObject.h"
#include "twodevice/Messages.h"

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
/// unknown, that is meant for the other role, or that names a weapon, item or template that does
/// not exist (a weapon beyond 6, a barricade, a copy template) is dropped whole with a log line before anything of it is applied; a look the copy
/// does not have keeps the copy's own look. Nothing is ever read outside the message.
class MessageReceiver {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// Applies one message; false when it was dropped or ignored.
    static bool Apply(GeneralScr& general, const Bytes& data);

    /// Why a message of this length and content cannot be read to its end as its code says; ""
    /// when it can.
    static std::string LayoutError(const Bytes& data);

private:
    // One message each, read whole and checked; false when it was dropped.
    static bool Take(GeneralScr& general, const FullStateMessage& m);
    static bool Take(GeneralScr& general, const ShotMessage& m);
    static bool Take(GeneralScr& general, const ClientHeroMessage& m);
    static bool Take(GeneralScr& general, const PlacementMessage& m);
    static bool Take(GeneralScr& general, const WaveStatusMessage& m);
    static bool Take(GeneralScr& general, const SceneMessage& m);
    /// Applies the other hero's state to its copy here.
    static void HeroRecieved(GeneralScr& general, const HeroState& hero);
    /// Whether w is a weapon number (1 to 6). A weapon that the own hero's animation and skin
    /// lists do not reach moves the copy without changing its look.
    static bool WeaponKnown(std::uint8_t w);
};

}  // namespace holdout
