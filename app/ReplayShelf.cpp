#include "app/ReplayShelf.h"

#include "platform/prefs/PosixPrefFileWriter.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <regex>

namespace holdout {

namespace {

constexpr const char* kExtension = ".replay";

/// Names the shelf wrote: other files in the folder are not its to remove.
bool IsShelfName(const std::string& name) {
    static const std::regex pattern(R"(\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}_[A-Za-z0-9_]+\.replay)");
    return std::regex_match(name, pattern);
}

}  // namespace

std::string ReplayShelf::FileName(const Replay& replay) {
    const std::time_t t = static_cast<std::time_t>(replay.recordedAt);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    return std::string(stamp) + "_" + replay.scene + kExtension;
}

std::error_code WriteFileAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    prefs::PosixPrefFileWriter writer;
    const std::filesystem::path temporary = file.string() + ".tmp";
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (auto e = writer.WriteDurably(temporary, view)) {
        writer.Remove(temporary);
        return e;
    }
    if (auto e = writer.Replace(temporary, file)) {
        writer.Remove(temporary);
        return e;
    }
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    return writer.SyncFolder(folder);
}

ParsedReplay ReadReplayFile(const std::filesystem::path& file, const std::string& gameVersion) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return {std::nullopt, "cannot read " + file.string() + ": " + ec.message()};
    if (size > ReplayShelf::kMaxFileBytes) return {std::nullopt, "not a replay file: too large"};
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) return {std::nullopt, "cannot read " + file.string()};
    return ParseReplay(bytes, gameVersion);
}

std::vector<std::filesystem::path> ReplayShelf::Files() const {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) {
        if (e.is_regular_file(ec) && IsShelfName(e.path().filename().string())) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());  // the names begin with the time: oldest first
    return files;
}

std::optional<std::filesystem::path> ReplayShelf::Save(const Replay& replay) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path file = folder_ / FileName(replay);
    if (auto e = ec ? ec : WriteFileAtomically(file, replay.Encode())) {
        spdlog::error("replay not kept: {}: {}", file.string(), e.message());
        return std::nullopt;
    }
    auto files = Files();
    for (std::size_t i = 0; i + keep_ < files.size(); ++i) {
        if (files[i] != file) std::filesystem::remove(files[i], ec);
    }
    return file;
}

std::vector<ReplayShelf::Entry> ReplayShelf::List(const std::string& gameVersion) const {
    std::vector<Entry> out;
    auto files = Files();
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        ParsedReplay p = ReadReplayFile(*it, gameVersion);
        out.push_back({*it, std::move(p.replay), std::move(p.error)});
    }
    return out;
}

}  // namespace holdout
