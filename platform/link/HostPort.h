#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace devicelink {

/// Where a player asks to join: a host (an IPv4 or IPv6 address, or a host name) and a port.
struct HostPort {
    std::string host;
    std::uint16_t port = 0;

    /// Reads "host", "host:port", "[v6]", "[v6]:port" or a bare IPv6 address; `defaultPort`
    /// when none is given. Nothing but letters, digits and ". - : % _" is taken as a host, and
    /// nothing is looked up here.
    static std::optional<HostPort> Parse(const std::string& text, std::uint16_t defaultPort);
    bool operator==(const HostPort&) const = default;
};

}  // namespace devicelink
