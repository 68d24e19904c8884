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

    /// Where the game's data is for the program at programPath (its real location, links resolved), searched
    /// in this order:
    ///  1. overrideDir ($HOLDOUT_DATA_DIR) when it is not empty: an absolute path to a folder laid out as an
    ///     installed one; anything else is an error, never a silent fallback;
    ///  2. <program folder>/../share/holdout, where the install puts the data and what the build generated;
    ///  3. when the program runs inside the build tree it was built in: the source's data/ folder and the
    ///     build's generated folder.
    struct Search {
        std::vector<std::filesystem::path> folders;  // empty when nothing was found
        std::string problem;                         // why, when folders is empty
    };
    static Search FindFolders(const std::filesystem::path& programPath, const std::string& overrideDir);
    /// The running program's own file: /proc/self/exe where there is one, else argv0 made absolute.
    static std::filesystem::path ProgramFile(const char* argv0);

private:
    static bool Safe(const std::string& relative);
    std::vector<std::filesystem::path> folders_;
    std::map<std::string, std::string> memory_;
};

}  // namespace engine
