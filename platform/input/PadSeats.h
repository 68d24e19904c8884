#pragma once

#include <string>
#include <vector>

namespace input {

/// Which connected game pad drives which player (the window's controllers; headless runs have none).
class PadSeats {
public:
    struct Pad {
        int player = 1;    ///< 1 to 4
        std::string name;  ///< as the pad reports it
        std::string id;    ///< the pad model's id, the same on every run
    };

    virtual ~PadSeats() = default;
    /// The connected pads, by player.
    virtual std::vector<Pad> pads() const = 0;
    /// The pad of player `from` drives player `to`; the pad that drove `to`, if any, takes `from`.
    virtual void Move(int from, int to) = 0;
    /// Pad ids by player (first: player 1; "" for none): a pad plugged in takes the first free player whose
    /// id is its own, else the lowest free player.
    virtual void SetPreferredOrder(std::vector<std::string> ids) = 0;

protected:
    PadSeats() = default;
    PadSeats(const PadSeats&) = default;
    PadSeats& operator=(const PadSeats&) = default;
};

}  // namespace input
