/*
 * Splits typed text into host and port by its brackets and colons, then checks both parts the same
 * way for every form.
 */
#include "platform/link/HostPort.h"

#include <algorithm>
#include <charconv>

namespace devicelink {

std::optional<HostPort> HostPort::Parse(const std::string& text, std::uint16_t defaultPort) {
    if (text.empty() || text.size() > 255) return std::nullopt;
    HostPort out{{}, defaultPort};
    std::string portText;
    if (text.front() == '[') {  // [v6] or [v6]:port
        // In "[::1]:80" the bracket closes at 4, so the host is "::1" and the port text starts at
        // 6.
        const std::size_t close = text.find(']');
        if (close == std::string::npos) return std::nullopt;
        out.host = text.substr(1, close - 1);
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':') return std::nullopt;
            portText = text.substr(close + 2);
            if (portText.empty()) return std::nullopt;
        }
    } else if (std::count(text.begin(), text.end(), ':') > 1) {  // a bare IPv6 address
        // With several colons and no brackets a port can't be told from the address, so the
        // default port stands.
        out.host = text;
    } else if (const std::size_t colon = text.find(':'); colon != std::string::npos) {
        out.host = text.substr(0, colon);
        portText = text.substr(colon + 1);
        // A colon with nothing after it is refused, not read as the default port.
        if (portText.empty()) return std::nullopt;
    } else {
        out.host = text;
    }
    if (out.host.empty()) return std::nullopt;
    for (const char c : out.host) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
                        c == '-' || c == ':' || c == '%' || c == '_';
        if (!ok) return std::nullopt;
    }
    if (!portText.empty()) {
        unsigned port = 0;
        const char* first = portText.data();
        const char* last = first + portText.size();
        const auto [end, ec] = std::from_chars(first, last, port);
        // from_chars stops at the first non-digit, so `end != last` refuses "80x"; 0 and 65536
        // fail the range check.
        if (ec != std::errc() || end != last || port == 0 || port > 65535) return std::nullopt;
        out.port = static_cast<std::uint16_t>(port);
    }
    return out;
}

}  // namespace devicelink
