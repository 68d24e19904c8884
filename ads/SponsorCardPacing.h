#pragma once

#include <optional>

namespace holdout {

/// How often the sponsor card may be offered: at most once per kSecondsBetweenCards of game time, whichever
/// network shows it. One pacing lives for the whole run, so leaving for the menu and back does not bring the next
/// card sooner; a fresh start of the program begins with a card on offer.
class SponsorCardPacing {
public:
    static constexpr double kSecondsBetweenCards = 180.0;

    /// Whether a card may be offered at game time `now`.
    bool Ready(double now) const { return SecondsToWait(now) <= 0.0; }
    /// Game seconds until the next card may be offered (0 when it may now).
    double SecondsToWait(double now) const;
    /// A card went on screen at `now`.
    void Shown(double now) { lastShown_ = now; }

private:
    std::optional<double> lastShown_;
};

}  // namespace holdout
