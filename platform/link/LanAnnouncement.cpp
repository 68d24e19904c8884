/*
 * Writes and reads a small text datagram of three parts parted by newlines: the magic, the port
 * and the name. Names pass through CleanName both when sent and when received, so a received name
 * gets the same filtering whatever the sender did.
 */
#include "platform/link/LanAnnouncement.h"

#include <charconv>

namespace devicelink {

namespace {

/// The length of the UTF-8 character at the start of `s`, or 0 when it is not a valid one.
std::size_t Utf8Length(std::string_view s) {
    // Reads the first byte unchecked, so `s` must not be empty; CleanName's loop sees to that.
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (b0 < 0x80) return 1;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    static constexpr std::uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The bytes C0 AF decode to 0x2F, below the 0x80 that two bytes must reach, so they give 0.
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    // C1 control characters.
    if (cp >= 0x80 && cp < 0xA0) return 0;
    return n;
}

}  // namespace

std::string LanAnnouncement::Encode() const {
    return std::string(kMagic) + "\n" + std::to_string(port) + "\n" + CleanName(name);
}

std::optional<LanAnnouncement> LanAnnouncement::Parse(std::string_view datagram) {
    if (datagram.size() > kMaxDatagram) return std::nullopt;
    // The size is compared before the newline is read, so a datagram of just the magic is refused
    // without reading past its end.
    if (datagram.substr(0, kMagic.size()) != kMagic || datagram.size() <= kMagic.size() ||
        datagram[kMagic.size()] != '\n') {
        return std::nullopt;
    }
    std::string_view rest = datagram.substr(kMagic.size() + 1);
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view portText = rest.substr(0, end);
    unsigned port = 0;
    const auto [last, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // The length limit also refuses zero-padded ports such as "000080".
    if (ec != std::errc() || last != portText.data() + portText.size() || portText.size() > 5 || port == 0 ||
        port > 65535) {
        return std::nullopt;
    }
    LanAnnouncement a;
    a.port = static_cast<std::uint16_t>(port);
    a.name = CleanName(rest.substr(end + 1));
    return a;
}

std::string LanAnnouncement::CleanName(std::string_view raw) {
    std::string out;
    while (!raw.empty()) {
        const std::size_t n = Utf8Length(raw);
        if (n == 0) {
            // Drops a single byte, so decoding can resume at the next valid character.
            raw.remove_prefix(1);
            continue;
        }
        const char c = raw[0];
        // `n > 1` comes first because a multi-byte lead byte can be negative as a char and would
        // fail the comparison with 0x20.
        const bool plain = n > 1 || (c >= 0x20 && c != 0x7F && c != '<' && c != '>');
        if (plain) {
            // The limit counts bytes, and stopping before the character keeps it from being cut in
            // half.
            if (out.size() + n > kMaxName) break;
            out.append(raw.substr(0, n));
        }
        raw.remove_prefix(n);
    }
    // No name of blanks only.
    if (out.find_first_not_of(' ') == std::string::npos) out.clear();
    return out;
}

}  // namespace devicelink
