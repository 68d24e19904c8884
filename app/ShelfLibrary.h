#pragma once

#include "app/ReplayShelf.h"
#include "core/ReplayLibrary.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {
class World;
}

namespace holdout {

/// The Replays menu's list, read from the data folder's shelf. Playing one asks the window's loop to leave the
/// menu's world for a while (its quit request), and the loop takes the file with TakeRequest().
class ShelfLibrary final : public ReplayLibrary {
public:
    ShelfLibrary(engine::World& world, ReplayShelf shelf) : world_(world), shelf_(std::move(shelf)) {}

    std::vector<Entry> List() override;
    bool Play(std::size_t index) override;

    /// The file a player chose to watch, once; nullopt when none was.
    std::optional<std::filesystem::path> TakeRequest();

private:
    engine::World& world_;
    ReplayShelf shelf_;
    std::vector<std::filesystem::path> listed_;
    std::optional<std::filesystem::path> request_;
};

}  // namespace holdout
