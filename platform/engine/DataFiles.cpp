#include "platform/engine/DataFiles.h"

#include <fstream>
#include <set>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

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
    std::set<std::string> names;
    const std::string prefix = folder.empty() ? "" : folder + "/";
    for (const auto& [key, content] : memory_) {
        if (key.rfind(prefix, 0) != 0) continue;
        fs::path p(key.substr(prefix.size()));
        if (p.has_parent_path() || p.extension() != extension) continue;
        names.insert(p.stem().string());
    }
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

std::optional<fs::path> FindUpwards(const fs::path& programPath, const fs::path& relative, const fs::path& marker) {
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(programPath, ec).parent_path();
    for (int i = 0; i < 5 && !dir.empty(); ++i) {
        const fs::path candidate = dir / relative;
        if (fs::is_directory(candidate, ec) && (marker.empty() || fs::exists(candidate / marker, ec))) return candidate;
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> DataFiles::FindShippedData(const fs::path& programPath) {
    if (auto found = FindUpwards(programPath, "data", "scenes")) return found;
#ifdef HOLDOUT_SOURCE_DATA_DIR
    std::error_code ec;
    if (fs::is_directory(HOLDOUT_SOURCE_DATA_DIR, ec)) return fs::path(HOLDOUT_SOURCE_DATA_DIR);
#endif
    return std::nullopt;
}

std::optional<fs::path> DataFiles::FindGeneratedData(const fs::path& programPath) {
    if (auto found = FindUpwards(programPath, "gen", "")) return found;
#ifdef HOLDOUT_GENERATED_DATA_DIR
    std::error_code ec;
    if (fs::is_directory(HOLDOUT_GENERATED_DATA_DIR, ec)) return fs::path(HOLDOUT_GENERATED_DATA_DIR);
#endif
    return std::nullopt;
}

}  // namespace engine
