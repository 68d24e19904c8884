#pragma once

#include "platform/prefs/PrefFileWriter.h"
#include "platform/prefs/ValuePrefStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace prefs {

/// The preference store kept as one JSON file, <folder>/prefs.json:
///     {"ints": {"Almazes": 120}, "strings": {"LevelsArray": "0|1|0"}}
///
/// Save() replaces the file atomically: the whole store goes to prefs.json.tmp, which is made durable and then
/// renamed over prefs.json, and the folder is synced. A crash or a full disk therefore leaves either the old or
/// the new file, never a broken one; a leftover prefs.json.tmp is removed on the next load.
///
/// Loading never fails the store. A missing file is an empty store. A file that cannot be read or parsed, or is
/// not shaped as above, is renamed to prefs.json.bad-<n> (the first number not yet used) and the store starts
/// empty. Entries of the wrong kind in an otherwise good file are dropped. A prefs.json that is a symbolic link
/// is read through, and the next save replaces the link itself. Each problem is logged once and kept
/// in lastError().
class FilePrefStore final : public ValuePrefStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    /// Larger files are not loaded and larger stores are not saved.
    static constexpr std::uintmax_t kDefaultMaxFileBytes = 64u << 20;

    /// Creates folder when it is missing and loads the file in it. A null writer means the real file system.
    explicit FilePrefStore(std::filesystem::path folder, std::shared_ptr<PrefFileWriter> writer = nullptr,
                           std::uintmax_t maxFileBytes = kDefaultMaxFileBytes);

    bool Save() override;
    std::string lastError() const override;

    const std::filesystem::path& filePath() const { return file_; }

private:
    void Load();
    /// Reads the entries of text into the store, or none of them when it returns why the whole file is unusable.
    std::string Parse(const std::string& text);
    void MoveAside(const std::string& why);
    /// Logs message unless it is the one logged last, and keeps it as lastError().
    void Report(bool isError, std::string message);
    bool FailSave(std::string message);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::filesystem::path tmp_;
    std::shared_ptr<PrefFileWriter> writer_;
    std::uintmax_t maxFileBytes_;
    std::string lastError_;
    std::string lastLogged_;
};

}  // namespace prefs
