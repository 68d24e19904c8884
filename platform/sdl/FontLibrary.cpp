/*
 * Finds the two font files once, at construction, and then hands out one opened face per size and
 * weight from a table that owns them. The search runs before SDL_ttf starts, so a missing file
 * throws without TTF_Init having been called. Pointers returned by Get stay valid until the
 * library is destroyed, because nothing is taken out of the table earlier.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace sdl {
namespace {

std::filesystem::path Require(const std::string& fileName, const std::vector<std::filesystem::path>& folders) {
    if (auto found = FontLibrary::Find(fileName, folders)) return *found;
    std::string where;
    for (const auto& f : folders) where += (where.empty() ? "" : ", ") + f.string();
    throw std::runtime_error("font " + fileName + " was not found (looked in " + where +
                             "); install the fonts-dejavu-core package");
}

}  // namespace

void FontLibrary::FontCloser::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

FontLibrary::FontLibrary() : FontLibrary(DefaultFolders()) {}

FontLibrary::FontLibrary(const std::vector<std::filesystem::path>& folders)
    : regular_(Require(kRegularFile, folders)), bold_(Require(kBoldFile, folders)) {
    // A throw here skips the destructor, so TTF_Quit is not called for a start that failed.
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf did not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // The faces have to close before TTF_Quit; left to the member's own destructor they would
    // close after it.
    open_.clear();
    TTF_Quit();
}

std::vector<std::filesystem::path> FontLibrary::DefaultFolders() {
    std::vector<std::filesystem::path> folders = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                                  "/usr/share/fonts/TTF"};
    if (const char* home = std::getenv("HOME")) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    // These broad folders come last because Find walks whole trees, and /usr/share/fonts contains
    // the first three.
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

std::optional<std::filesystem::path> FontLibrary::Find(const std::string& fileName,
                                                       const std::vector<std::filesystem::path>& folders) {
    // An earlier folder wins even when its match lies deep and a later folder has the file at its
    // top. The error_code overloads turn an unreadable or missing folder into a skipped one
    // instead of an exception.
    for (const auto& folder : folders) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) continue;
        if (std::filesystem::is_regular_file(folder / fileName, ec)) return folder / fileName;
        auto options = std::filesystem::directory_options::skip_permission_denied;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, options, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path();
        }
    }
    return std::nullopt;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    // Clamped before the key is made, so requests for 1 and 4 share one entry.
    const int size = std::clamp(pixelSize, 4, 512);
    const auto key = std::make_pair(size, bold);
    if (auto it = open_.find(key); it != open_.end()) return it->second.get();
    const auto& path = bold ? bold_ : regular_;
    std::unique_ptr<TTF_Font, FontCloser> font(TTF_OpenFont(path.c_str(), size));
    if (!font) spdlog::error("font {} did not open at size {}: {}", path.string(), size, TTF_GetError());
    // A face that failed stays null in the table, so the error is reported once.
    return open_.emplace(key, std::move(font)).first->second.get();
}

}  // namespace sdl
