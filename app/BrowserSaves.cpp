#include "app/BrowserSaves.h"

#include <emscripten.h>

namespace holdout {

std::error_code BrowserPrefFileWriter::SyncFolder(const std::filesystem::path& folder) {
    if (auto ec = PosixPrefFileWriter::SyncFolder(folder)) return ec;
    // The page copies the mounted folders to IndexedDB; the answer comes after this frame.
    EM_ASM({
        if (Module.syncSaves) Module.syncSaves();
    });
    return {};
}

}  // namespace holdout
