#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace holdout {

/// The level list of the level-selection scene, as the general controller reads it to start the
/// selected level (the level button's component implements this beside engine::Component).
class LevelCatalog {
public:
    virtual ~LevelCatalog();

    /// The scene name of level `index`; nullopt when there is no such level.
    virtual std::optional<std::string> LevelNameAt(std::int32_t index) const = 0;

protected:
    LevelCatalog() = default;
    LevelCatalog(const LevelCatalog&) = default;
    LevelCatalog& operator=(const LevelCatalog&) = default;
};

}  // namespace holdout
