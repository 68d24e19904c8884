#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devicelink {

/// What a game that waits for a second player sends round the local network by UDP: a short text,
/// "HOLDOUT-LAN 1", the TCP port of the game and the name to show, one per line. Everything read
/// from the network is checked: a datagram of another shape is no announcement, and the name is
/// cut to plain printable text.
struct LanAnnouncement {
    static constexpr std::string_view kMagic = "HOLDOUT-LAN 1";
    static constexpr std::size_t kMaxDatagram = 160;
    /// Bytes of a name at most (whole UTF-8 characters).
    static constexpr std::size_t kMaxName = 40;

    std::uint16_t port = 0;
    std::string name;

    std::string Encode() const;
    /// The announcement in `datagram`, or nullopt when it is none.
    static std::optional<LanAnnouncement> Parse(std::string_view datagram);
    /// `raw` as a name to show: valid UTF-8 only, no control characters, no markup brackets,
    /// at most kMaxName bytes.
    static std::string CleanName(std::string_view raw);
};

}  // namespace devicelink
