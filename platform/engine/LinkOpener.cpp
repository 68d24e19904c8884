/*
 * Decides whether a string has the form of a web address and only then passes it on to be opened.
 * Open asks IsWebAddress first; a refusal is logged through Printable and returns false. The check
 * goes from length and scheme to the characters of the whole address, then to host and port.
 */
#include "platform/engine/LinkOpener.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
namespace linkcheck {

constexpr std::size_t kMaxLength = 2048;
constexpr std::string_view kForbidden = "\"'<>\\`^{}|";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The casts matter: tolower is undefined for a negative char, which bytes above
               // 0x7F can be.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool HostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-'; }

bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

/// The address as a log line may show it: control and other non-printable bytes escaped.
std::string Printable(std::string_view text) {
    std::string out;
    // At most 200 input bytes are shown, though escaping can make the result up to four times
    // longer.
    for (const char c : text.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            // High half first: a newline, 0x0A, comes out as \x0A.
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
    if (text.size() > 200) out += "...";
    return out;
}

}  // namespace linkcheck
}  // namespace

bool LinkOpener::IsWebAddress(std::string_view address) {
    if (address.size() > linkcheck::kMaxLength) return false;
    std::string_view rest;
    if (linkcheck::StartsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (linkcheck::StartsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return false;
    }
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        // Drops spaces, control bytes and everything outside ASCII, so an international host name
        // passes only in its ASCII form.
        if (u <= 0x20 || u >= 0x7F || linkcheck::kForbidden.find(c) != std::string_view::npos) return false;
    }
    // Without a slash, question mark or hash the search gives npos, and substr then takes all of
    // rest.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (host.empty() || !std::all_of(host.begin(), host.end(), linkcheck::HostChar)) return false;
    if (host.front() == '.' || host.front() == '-') return false;
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), linkcheck::Digit)) return false;
    }
    return true;
}

bool LinkOpener::Open(std::string_view address) {
    if (!IsWebAddress(address)) {
        spdlog::warn("link: refused to open \"{}\": only http and https addresses are opened", linkcheck::Printable(address));
        return false;
    }
    return OpenWebAddress(std::string(address));
}

}  // namespace engine
