#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

class FontLibrary;

/// Rendered pieces of text as textures, white on clear so any colour is a tint. A piece is rendered once and kept
/// while it is drawn; pieces not asked for during `kKeepFrames` frames are let go.
class TextCache {
public:
    /// How a piece of text is set.
    struct Style {
        int pixelSize = 14;
        bool bold = false;
        bool italic = false;
        auto operator<=>(const Style&) const = default;
    };
    struct Piece {
        SDL_Texture* texture = nullptr;  ///< null for empty text
        int width = 0, height = 0;       ///< pixels
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The texture of one line of text (UTF-8).
    Piece Get(const std::string& text, const Style& style);
    /// The width of a line in pixels, without rendering it.
    int Width(const std::string& text, const Style& style);
    /// Distance between the tops of two lines.
    int LineSkip(const Style& style);

    /// Ends a frame: forgets pieces unused for too long.
    void EndFrame();

    std::size_t size() const { return pieces_.size(); }
    /// How many times text was rendered into a texture (a measure of the cache's worth).
    std::int64_t renders() const { return renders_; }

    static constexpr std::int64_t kKeepFrames = 120;

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const;
    };
    struct Entry {
        std::unique_ptr<SDL_Texture, TextureDeleter> texture;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };
    using Key = std::pair<std::string, Style>;

    TTF_Font* Font(const Style& style);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::map<Key, Entry> pieces_;
    std::int64_t frame_ = 0;
    std::int64_t renders_ = 0;
};

}  // namespace sdl
