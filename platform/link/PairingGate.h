#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace devicelink {

/// Why an offered game turned a joining player away.
enum class Refusal : std::uint8_t {
    None = 0,
    WrongCode = 1,  ///< the join code did not match
    Blocked = 2,    ///< this address gave too many wrong codes during this offer
};

/// The join code of one offer, and who may still try it.
///
/// Each offer draws a fresh four-digit code (or takes a fixed one, for tests and headless runs);
/// the joining side types it and sends it in its hello. A code is compared in constant time and
/// never written to the log. Three wrong codes from one address within a minute block that address
/// for the rest of the offer.
class PairingGate {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kDigits = 4;
    static constexpr int kTriesPerMinute = 3;
    static constexpr std::chrono::seconds kTryWindow{60};
    static constexpr std::size_t kHostsRemembered = 1024;

    /// Starts an offer: `fixed` when it is a code of four digits, else a random one.
    void Open(const std::string& fixed);
    /// Ends the offer: no code, nobody blocked.
    void Close();
    bool isOpen() const { return !code_.empty(); }
    /// The code the offering player shows; empty when nothing is offered.
    const std::string& code() const { return code_; }

    /// Whether `host` (an address without its port) may join with `given`, at `now`. A wrong code
    /// is counted against the host; the one that blocks it reads Blocked.
    Refusal Check(const std::string& host, const std::string& given, Clock::time_point now);
    bool isBlocked(const std::string& host) const { return blocked_.count(host) != 0; }

    /// Whether `text` is a join code: exactly four ASCII digits.
    static bool IsCode(const std::string& text);
    /// Equal strings, in a time that depends only on their lengths.
    static bool SameInConstantTime(const std::string& a, const std::string& b);

private:
    std::string code_;
    std::map<std::string, std::vector<Clock::time_point>> misses_;
    std::set<std::string> blocked_;
};

}  // namespace devicelink
