#pragma once

#include <cstdint>

namespace holdout {

/// A hero a player plays: the general controller gives it its player's number when it builds the
/// level (the hero implements this beside engine::Component).
class HeroSeat {
public:
    virtual ~HeroSeat();

    /// Player 1 to 4.
    virtual void TakeSeat(std::int32_t playerNumber) = 0;

protected:
    HeroSeat() = default;
    HeroSeat(const HeroSeat&) = default;
    HeroSeat& operator=(const HeroSeat&) = default;
};

}  // namespace holdout
