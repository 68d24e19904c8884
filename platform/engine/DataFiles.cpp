/*
 * Finds and reads data files by relative path. FindFolders picks the folders from an override or
 * from the program's location, which ProgramFile supplies; lookups then go through the added
 * folders in order and the first match wins. Content held in memory is consulted before the disk,
 * and List merges the names from both. Lookups pass error codes to the filesystem, so a folder
 * that does not exist counts as holding nothing.
 */
#include "platform/engine/DataFiles.h"

#include <fstream>
#include <set>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

// Refuses a ".." part wherever it stands, so "scenes/../x" fails though it would stay inside,
// while a name such as "a..b" passes because parts are compared whole.
bool DataFiles::Safe(const std::string& relative) {
    if (relative.empty()) return false;
    const fs::path p(relative);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::string> DataFiles::Read(const std::string& relative) const {
    // Memory comes before the path check, so a key is matched exactly as it was put in, without
    // touching the disk.
    if (auto it = memory_.find(relative); it != memory_.end()) return it->second;
    auto path = Locate(relative);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::optional<fs::path> DataFiles::Locate(const std::string& relative) const {
    if (!Safe(relative)) return std::nullopt;
    for (const auto& folder : folders_) {
        std::error_code ec;
        fs::path candidate = folder / relative;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::vector<std::string> DataFiles::List(const std::string& folder, const std::string& extension) const {
    // A set drops a name found in several places and leaves the result sorted.
    std::set<std::string> names;
    const std::string prefix = folder.empty() ? "" : folder + "/";
    for (const auto& [key, content] : memory_) {
        if (key.rfind(prefix, 0) != 0) continue;
        fs::path p(key.substr(prefix.size()));
        // Only direct children count: for folder "scenes" and extension ".json", the key
        // "scenes/Main_level.json" gives "Main_level", while "scenes/old/a.json" is skipped. The
        // extension includes its dot.
        if (p.has_parent_path() || p.extension() != extension) continue;
        names.insert(p.stem().string());
    }
    // Safe refuses an empty path, but here an empty folder means the top level of the data
    // folders.
    if (Safe(folder) || folder.empty()) {
        for (const auto& root : folders_) {
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(root / folder, ec)) {
                if (entry.is_regular_file(ec) && entry.path().extension() == extension) {
                    names.insert(entry.path().stem().string());
                }
            }
        }
    }
    return {names.begin(), names.end()};
}

namespace {

/// A folder holding the game's own data: its list of scenes is there.
bool IsDataFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "scenes" / "scenes.json", ec);
}

/// Whether path lies inside folder (both as they really are, links resolved).
bool IsInside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec || root.empty()) return false;
    const fs::path rest = fs::weakly_canonical(path, ec).lexically_relative(root);
    // For folder /b, the path /b/bin/game leaves bin/game and is inside; /b2/game leaves
    // ../b2/game and is not, where comparing plain prefixes would accept it.
    return !ec && !rest.empty() && *rest.begin() != "..";
}

}  // namespace

DataFiles::Search DataFiles::FindFolders(const fs::path& programPath, const std::string& overrideDir) {
    if (!overrideDir.empty()) {
        const fs::path dir(overrideDir);
        if (!dir.is_absolute()) return {{}, "HOLDOUT_DATA_DIR must be an absolute path, not " + overrideDir};
        if (!IsDataFolder(dir)) return {{}, "HOLDOUT_DATA_DIR=" + overrideDir + " holds no scenes/scenes.json"};
        return {{dir.lexically_normal()}, ""};
    }
    const fs::path programDir = programPath.parent_path();
    const fs::path installed = (programDir / ".." / "share" / "holdout").lexically_normal();
    // Without a program folder the path built above would be relative to the working directory, so
    // it is not tried.
    if (!programDir.empty() && IsDataFolder(installed)) return {{installed}, ""};
#if defined(HOLDOUT_BUILD_DIR) && defined(HOLDOUT_SOURCE_DATA_DIR) && defined(HOLDOUT_GENERATED_DATA_DIR)
    // Only a program still in its build tree reads the source and build folders compiled into it, so an
    // installed or moved copy never picks up whatever happens to lie at those paths.
    if (IsInside(programPath, HOLDOUT_BUILD_DIR) && IsDataFolder(HOLDOUT_SOURCE_DATA_DIR)) {
        Search found{{fs::path(HOLDOUT_SOURCE_DATA_DIR)}, ""};
        std::error_code ec;
        // The generated folder is optional and comes second, so a source file of the same path
        // wins.
        if (fs::is_directory(HOLDOUT_GENERATED_DATA_DIR, ec)) found.folders.emplace_back(HOLDOUT_GENERATED_DATA_DIR);
        return found;
    }
#endif
    return {{}, "no data at " + installed.string() + " (set HOLDOUT_DATA_DIR to the folder holding scenes/)"};
}

fs::path DataFiles::ProgramFile(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    if (argv0 == nullptr || *argv0 == '\0') return {};
    // Without /proc a bare name was found through PATH, which this cannot repeat: only a path is usable.
    const fs::path given(argv0);
    if (!given.has_parent_path()) return {};
    return fs::absolute(given, ec);
}

}  // namespace engine
