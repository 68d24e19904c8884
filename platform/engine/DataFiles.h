#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The game's own read-only data: files looked up by a relative path ("scenes/Main_level.json")
/// in a list of folders (the shipped data, then what the build generated), with files added in
/// memory taking precedence (tests, generated content).
class DataFiles {
public:
    void AddFolder(std::filesystem::path folder) { folders_.push_back(std::move(folder)); }
    const std::vector<std::filesystem::path>& folders() const { return folders_; }
    void Put(std::string relative, std::string content) { memory_[std::move(relative)] = std::move(content); }

    /// The file's content, or nullopt when no folder has it. Paths that climb out of the
    /// data folders ("..", absolute) are refused.
    std::optional<std::string> Read(const std::string& relative) const;
    /// Where the file is on disk, for display and for loaders that need a path.
    std::optional<std::filesystem::path> Locate(const std::string& relative) const;
    /// The names (without extension) of the files with `extension` in `folder` of every data folder.
    std::vector<std::string> List(const std::string& folder, const std::string& extension) const;

    /// The shipped data folder: beside the program, above it, or where it was built from.
    static std::optional<std::filesystem::path> FindShippedData(const std::filesystem::path& programPath);
    /// The folder of data the build generated, if there is one.
    static std::optional<std::filesystem::path> FindGeneratedData(const std::filesystem::path& programPath);

private:
    static bool Safe(const std::string& relative);
    std::vector<std::filesystem::path> folders_;
    std::map<std::string, std::string> memory_;
};

}  // namespace engine
