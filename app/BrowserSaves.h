#pragma once

#include "platform/prefs/PosixPrefFileWriter.h"

namespace holdout {

/// The save folder of the browser build is a copy in memory of what the browser keeps in IndexedDB (the page
/// mounts it and reads it before the game starts). Each finished save is copied back at once, so a reload or a
/// closed tab loses nothing; a copy the browser refuses shows the page's one-line notice.
class BrowserPrefFileWriter final : public prefs::PosixPrefFileWriter {
public:
    std::error_code SyncFolder(const std::filesystem::path& folder) override;
};

}  // namespace holdout
