#pragma once

#include "platform/prefs/PrefFileWriter.h"
#include "platform/prefs/ValuePrefStore.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace prefs {

/// The preference store kept as one JSON file, <folder>/prefs.json:
///     {"ints": {"Almazes": 120}, "strings": {"LevelsArray": "0|1|0"}}
///
/// Save() replaces the file atomically: the whole store goes to a temporary file beside it whose name is this
/// store's own (prefs.json.tmp-<pid>-<random>), which is made durable and then renamed over prefs.json, and the
/// folder is synced. A crash or a full disk therefore leaves either the old or the new file, never a broken
/// one; a leftover temporary file is removed on the next load.
///
/// Two copies of the game may share the folder. Each load, and each save's read-modify-write, holds an
/// exclusive lock on prefs.json.lock, and a save first reads the file again and applies only what this store
/// changed since it last agreed with the file (sets, deletions, a DeleteAll) on top of it, so a save never
/// drops what another copy saved meanwhile. After a save this store holds the merged entries.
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

    void SetInt(const std::string& key, int32_t value) override;
    void SetString(const std::string& key, std::string value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override;
    std::string lastError() const override;

    const std::filesystem::path& filePath() const { return file_; }
    /// This store's temporary file; it exists only while a save is under way (or after one crashed).
    const std::filesystem::path& tempPath() const { return tmp_; }
    const std::filesystem::path& lockPath() const { return lock_; }

private:
    enum class FileState { Missing, Read, Unusable };
    void Load();
    /// Reads prefs.json into values; an unusable file is moved aside. The caller holds the lock.
    FileState ReadFile(PrefValues& values);
    /// Removes the temporary files of saves that never finished. The caller holds the lock.
    void RemoveLeftovers();
    /// Reads the entries of text into values, or none of them when it returns why the whole file is unusable.
    std::string Parse(const std::string& text, PrefValues& values);
    void MoveAside(const std::string& why);
    /// Logs message unless it is the one logged last, and keeps it as lastError().
    void Report(bool isError, std::string message);
    bool FailSave(std::string message);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::filesystem::path tmp_;
    std::filesystem::path lock_;
    std::shared_ptr<PrefFileWriter> writer_;
    std::uintmax_t maxFileBytes_;
    std::string lastError_;
    std::string lastLogged_;
    /// What this store changed since it last agreed with the file: a value set, or nullopt for a deletion.
    std::map<std::string, std::optional<PrefValues::Value>, std::less<>> changes_;
    bool clearedAll_ = false;  // DeleteAll() came first: the changes go on top of nothing
};

}  // namespace prefs
