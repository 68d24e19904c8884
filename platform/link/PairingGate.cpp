/*
 * Checks the join code of one offer and counts wrong tries per host in a sliding window. Open()
 * and Close() both wipe misses and blocks, so a block ends with its offer. There is no lock here,
 * so callers must not use one gate from several threads at once.
 */
#include "platform/link/PairingGate.h"

#include <algorithm>
#include <random>

namespace devicelink {

bool PairingGate::IsCode(const std::string& text) {
    return text.size() == kDigits && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool PairingGate::SameInConstantTime(const std::string& a, const std::string& b) {
    // Every byte of the longer one is looked at, whatever the first difference.
    const std::size_t n = std::max(a.size(), b.size());
    // Unequal lengths count as a difference from the start, since the zero padding below could
    // otherwise match real zero bytes.
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(i < a.size() ? a[i] : 0);
        const auto y = static_cast<unsigned char>(i < b.size() ? b[i] : 0);
        diff |= static_cast<unsigned>(x ^ y);
    }
    return diff == 0;
}

void PairingGate::Open(const std::string& fixed) {
    misses_.clear();
    blocked_.clear();
    if (IsCode(fixed)) {
        code_ = fixed;
        return;
    }
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 9);
    code_.clear();
    for (std::size_t i = 0; i < kDigits; ++i) code_.push_back(static_cast<char>('0' + digit(device)));
}

void PairingGate::Close() {
    code_.clear();
    misses_.clear();
    blocked_.clear();
}

Refusal PairingGate::Check(const std::string& host, const std::string& given, Clock::time_point now) {
    // Comes before the comparison, so a blocked host is refused even with the right code.
    if (isBlocked(host)) return Refusal::Blocked;
    // A closed gate has an empty code, which must not match an empty guess.
    if (!code_.empty() && SameInConstantTime(given, code_)) return Refusal::None;
    auto& misses = misses_[host];
    // Misses at 0 s, 30 s and 60 s leave two in the window, so the answer is WrongCode; a third at
    // 59 s would block.
    std::erase_if(misses, [&](Clock::time_point t) { return now - t >= kTryWindow; });
    misses.push_back(now);
    if (static_cast<int>(misses.size()) >= kTriesPerMinute) {
        blocked_.insert(host);
        misses_.erase(host);
        return Refusal::Blocked;
    }
    // Many addresses trying once each: those whose tries are all older than the window go.
    if (misses_.size() > kHostsRemembered) {
        std::erase_if(misses_, [&](const auto& entry) {
            return entry.second.empty() || now - entry.second.back() >= kTryWindow;
        });
    }
    return Refusal::WrongCode;
}

}  // namespace devicelink
