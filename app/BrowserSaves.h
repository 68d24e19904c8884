#pragma once

#include "platform/prefs/PosixPrefFileWriter.h"

namespace holdout {

/// The save folder of the browser build is a copy in memory of what the browser keeps in IndexedDB (the page
/// mounts it and reads it before the game starts). Each finished save is copied back at once, so a reload or a
/// closed tab loses nothing. Once the page says the browser refused its storage (the mount, the first read or a
/// copy failed), every save fails with that reason: the progress store reports it, the main menu shows its
/// one-line notice, and the game plays on from what it holds in memory.
class BrowserPrefFileWriter final : public prefs::PosixPrefFileWriter {
public:
    std::error_code WriteDurably(const std::filesystem::path& file, std::string_view bytes) override;
    std::error_code SyncFolder(const std::filesystem::path& folder) override;
};

}  // namespace holdout
