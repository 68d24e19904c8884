#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace sdl {

/// The game's typeface, DejaVu Sans regular and bold (Latin and Cyrillic), opened at each pixel size on demand.
class FontLibrary {
public:
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

    /// Looks in the usual font folders. Throws std::runtime_error naming the file and the folders searched when a
    /// face is missing or SDL_ttf cannot start.
    FontLibrary();
    /// Looks in `folders` (and their subfolders) only.
    explicit FontLibrary(const std::vector<std::filesystem::path>& folders);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The face at that size in pixels (clamped to 4..512); nullptr (logged once) when it cannot be opened.
    TTF_Font* Get(int pixelSize, bool bold);

    const std::filesystem::path& regularPath() const { return regular_; }
    const std::filesystem::path& boldPath() const { return bold_; }

    /// The folders searched by default, most likely first.
    static std::vector<std::filesystem::path> DefaultFolders();
    /// The first file named `fileName` directly in one of `folders` or below it.
    static std::optional<std::filesystem::path> Find(const std::string& fileName,
                                                     const std::vector<std::filesystem::path>& folders);

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };

    std::filesystem::path regular_;
    std::filesystem::path bold_;
    std::map<std::pair<int, bool>, std::unique_ptr<TTF_Font, FontCloser>> open_;
};

}  // namespace sdl
