#pragma once

#include <cstdint>

namespace holdout {

/// What the game tells the other device at once, between the send ticks of the full state. The
/// two-device state exchange on "GeneralObj" implements it beside engine::Component, so heroes
/// report through it without knowing the two-device code.
class StateSink {
public:
    virtual ~StateSink();

    /// The server's own hero fired weapon `weapon` (1 to 6) facing `angle` degrees (0 right, 180 left).
    virtual void HeroShot(std::uint8_t weapon, std::uint16_t angle) = 0;

protected:
    StateSink() = default;
    StateSink(const StateSink&) = default;
    StateSink& operator=(const StateSink&) = default;
};

}  // namespace holdout
