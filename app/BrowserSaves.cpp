#include "app/BrowserSaves.h"

#include <emscripten.h>

namespace holdout {

namespace {

bool StorageRefused() {
    return EM_ASM_INT({ return Module.savesRefused ? 1 : 0; }) != 0;
}

std::error_code Refused() { return std::make_error_code(std::errc::permission_denied); }

}  // namespace

std::error_code BrowserPrefFileWriter::WriteDurably(const std::filesystem::path& file, std::string_view bytes) {
    if (StorageRefused()) return Refused();
    return PosixPrefFileWriter::WriteDurably(file, bytes);
}

std::error_code BrowserPrefFileWriter::SyncFolder(const std::filesystem::path& folder) {
    if (auto ec = PosixPrefFileWriter::SyncFolder(folder)) return ec;
    // The page copies the mounted folders to IndexedDB; the answer comes after this frame, and a refusal shows
    // in the next save.
    EM_ASM({
        if (Module.syncSaves) Module.syncSaves();
    });
    return StorageRefused() ? Refused() : std::error_code{};
}

}  // namespace holdout
