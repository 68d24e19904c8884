#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace prefs {

/// The file-system steps of an atomic save, behind one interface so that tests can make any step fail
/// or stop the save half-way as a crash would.
class PrefFileWriter {
public:
    virtual ~PrefFileWriter() = default;

    /// Creates or truncates file, writes all of bytes and makes them durable before returning.
    virtual std::error_code WriteDurably(const std::filesystem::path& file, std::string_view bytes) = 0;
    /// Renames from to to in one step, replacing a file already at to.
    virtual std::error_code Replace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    /// Makes the folder's list of names durable (after a rename in it).
    virtual std::error_code SyncFolder(const std::filesystem::path& folder) = 0;
    /// Removes file if it is a file (never a folder); used to clean up after a failed save.
    virtual void Remove(const std::filesystem::path& file) = 0;
};

}  // namespace prefs
