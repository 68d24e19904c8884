#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

/// The kept replays as the Replays menu lists them. The program implements it (a replay plays in a world of
/// its own, outside the menu's) and puts it into the world as a service.
class ReplayLibrary {
public:
    struct Entry {
        std::int64_t recordedAt = 0;  ///< seconds since 1970 (UTC)
        std::string scene;
        int players = 1;
        std::string outcome;  ///< "win", "defeat", "left" or "timeout"
        double seconds = 0;   ///< the level's length as played
    };

    virtual ~ReplayLibrary();

    /// The kept replays that this game can play, newest first.
    virtual std::vector<Entry> List() = 0;
    /// Plays the entry of the latest List() once this frame is over; false for an index it did not list.
    virtual bool Play(std::size_t index) = 0;

protected:
    ReplayLibrary() = default;
    ReplayLibrary(const ReplayLibrary&) = default;
    ReplayLibrary& operator=(const ReplayLibrary&) = default;
};

}  // namespace holdout
