/*
 * Keeps sound clips in a map keyed by name and answers lookups from it. Folder loading sorts the
 * paths, decodes into a separate map, and joins that to the held clips only when every file has
 * succeeded. A failed lookup returns null and remembers the name, so the log is not flooded.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/audio/WavFile.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace audio {
namespace {

bool IsWavFile(const std::filesystem::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_regular_file(ec)) {
        return false;
    }
    std::string ext = entry.path().extension().string();
    // std::tolower is undefined for negative values, which a plain char may hold, hence the
    // unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".wav";
}

}  // namespace

std::size_t ClipLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        throw std::runtime_error(folder.string() + ": cannot list the sound folder: " + ec.message());
    }
    std::vector<std::filesystem::path> files;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (IsWavFile(*it)) {
            files.push_back(it->path());
        }
    }
    // A failed increment yields the end iterator, so the loop just stops; this check tells an
    // error from a finished listing.
    if (ec) {
        throw std::runtime_error(folder.string() + ": cannot list the sound folder: " + ec.message());
    }
    // Directory order is unspecified; sorting makes it repeatable which file a failure names.
    std::sort(files.begin(), files.end());

    std::map<std::string, ClipPtr> loaded;
    for (const auto& file : files) {
        auto clip = std::make_shared<const AudioClip>(WavFile::Read(file));
        if (clips_.count(clip->name()) != 0 || loaded.count(clip->name()) != 0) {
            throw std::runtime_error(file.string() + ": a sound named '" + clip->name() + "' is already loaded");
        }
        loaded.emplace(clip->name(), std::move(clip));
    }
    // Taken before the merge, which moves the nodes out of `loaded`.
    const std::size_t added = loaded.size();
    clips_.merge(loaded);
    return added;
}

void ClipLibrary::Add(ClipPtr clip) {
    if (!clip) {
        throw std::invalid_argument("cannot add a null sound clip");
    }
    // Copied because the error message needs the name after the pointer has been moved.
    const std::string name = clip->name();
    if (!clips_.emplace(name, std::move(clip)).second) {
        throw std::invalid_argument("a sound named '" + name + "' is already loaded");
    }
}

ClipLibrary::ClipPtr ClipLibrary::Get(const std::string& name) const {
    const auto it = clips_.find(name);
    if (it != clips_.end()) {
        return it->second;
    }
    if (reportedMisses_.insert(name).second) {
        spdlog::warn("no sound named '{}'", name);
    }
    return nullptr;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) {
        out.push_back(name);
    }
    return out;
}

}  // namespace audio
