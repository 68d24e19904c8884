#pragma once

#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace audio {

/// The game's sounds by name: every clip of a folder, named after its file without the extension.
class ClipLibrary {
public:
    using ClipPtr = std::shared_ptr<const AudioClip>;

    /// Loads every file ending in ".wav" (any case) directly in `folder`, in name order, and returns how many were
    /// added. Throws std::runtime_error naming the file when the folder cannot be listed, a file is broken, or two
    /// files give the same name (also against clips already held); on a throw the library is left unchanged.
    std::size_t LoadFolder(const std::filesystem::path& folder);
    /// Adds one clip under its own name; throws std::invalid_argument for a null clip or a name already held.
    void Add(ClipPtr clip);

    /// The clip of that name, or nullptr. The first miss of each name is logged as a warning; repeats are quiet.
    ClipPtr Get(const std::string& name) const;
    bool Contains(const std::string& name) const { return clips_.count(name) != 0; }
    std::size_t size() const { return clips_.size(); }
    /// Every name held, sorted.
    std::vector<std::string> names() const;

private:
    std::map<std::string, ClipPtr> clips_;
    mutable std::set<std::string> reportedMisses_;
};

}  // namespace audio
