#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace artgen {

/// Everything the generator draws, held as the files it becomes: skeletons by name, sprite groups by name, and an
/// index (art.json) naming every skeleton's skins, animations with their durations, events and hero muzzles.
class ArtBook {
public:
    /// Draws all the game's art.
    static ArtBook Draw();

    /// Writes the files under folder (skeletons/, sprites/, art.json), then reads every skeleton back with the
    /// game's loader and checks the names the game plays. Returns what is wrong; empty when the art is fit to ship.
    std::vector<std::string> Write(const std::filesystem::path& folder) const;

    std::size_t skeletonCount() const { return skeletons_.size(); }
    std::size_t spriteCount() const;

    void AddSkeleton(const std::string& name, nlohmann::json skeleton, nlohmann::json index);
    void AddSprites(const std::string& group, nlohmann::json sprites);

private:
    std::map<std::string, nlohmann::json> skeletons_;
    std::map<std::string, nlohmann::json> sprites_;
    nlohmann::json index_ = nlohmann::json::object();
};

}  // namespace artgen
