#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Hands web addresses to the system's browser. Only plain http and https addresses get through;
/// anything else (a file, a program, another scheme) is refused and logged, so the data can never
/// make the game open more than a web page. Main thread only.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    /// Opens `address` when IsWebAddress allows it. False when it was refused or the platform
    /// could not open it.
    bool Open(std::string_view address);

    /// "http://" or "https://" (any case), a host of letters, digits, dots and dashes with an
    /// optional numeric port, then an optional path; printable ASCII without spaces, quotes,
    /// backslashes or angle brackets; no user name before the host; at most 2048 characters.
    static bool IsWebAddress(std::string_view address);

protected:
    LinkOpener() = default;
    LinkOpener(const LinkOpener&) = default;
    LinkOpener& operator=(const LinkOpener&) = default;

    /// Opens an address that passed IsWebAddress; false when the platform failed.
    virtual bool OpenWebAddress(const std::string& address) = 0;
};

}  // namespace engine
