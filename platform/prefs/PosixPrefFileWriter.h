#pragma once

#include "platform/prefs/PrefFileWriter.h"

namespace prefs {

/// The real file-system steps: write(2) with fsync(2), rename(2), and fsync of the folder.
class PosixPrefFileWriter : public PrefFileWriter {
public:
    std::error_code WriteDurably(const std::filesystem::path& file, std::string_view bytes) override;
    std::error_code Replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code SyncFolder(const std::filesystem::path& folder) override;
    void Remove(const std::filesystem::path& file) override;
};

}  // namespace prefs
