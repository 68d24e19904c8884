// The save file: whatever bytes lie in prefs.json, the store either reads entries of the right
// kind, saves them and reads them back the same, or moves the file aside untouched and starts
// empty.
#include "fuzz/FuzzCheck.h"
#include "platform/prefs/FilePrefStore.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using holdout::fuzz::Check;
namespace fs = std::filesystem;

namespace {

/// A folder of its own for the run, on the memory disk when there is one.
fs::path Folder() {
    static const fs::path folder = [] {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "holdout-fuzz-save-XXXXXX").string();
        Check(::mkdtemp(pattern.data()) != nullptr, "cannot make a folder for the save");
        return fs::path(pattern);
    }();
    return folder;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = folder / prefs::FilePrefStore::kFileName;
    std::ofstream(file, std::ios::binary) << bytes;

    prefs::FilePrefStore store(folder);
    const fs::path aside = folder / "prefs.json.bad-1";
    if (fs::exists(aside)) {
        Check(store.values().size() == 0, "a file moved aside left entries behind");
        Check(!fs::exists(file), "a file moved aside is still in place");
        Check(ReadFile(aside) == bytes, "a file moved aside was changed");
        return 0;
    }
    Check(ReadFile(file) == bytes, "reading the save changed it");
    Check(store.Save(), "a store read from a file cannot be saved");
    const prefs::FilePrefStore reread(folder);
    Check(reread.values() == store.values(), "a saved store reads back differently");
    Check(!fs::exists(aside), "a saved store is unusable");
    return 0;
}
