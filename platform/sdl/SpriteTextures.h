#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace ui {
class Sprite;
}

namespace sdl {

/// The textures of pixel sprites, uploaded on first use and again whenever the sprite's pixels change; a texture
/// goes when its sprite is gone or has not been drawn for `kKeepFrames` frames.
class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// How a sprite is shown: with its own colours, or as its shape in white (its alpha kept).
    enum class Look : std::uint8_t { Own, White };

    /// The sprite's texture; nullptr for a sprite without pixels or when SDL refuses it (logged once).
    SDL_Texture* Get(const std::shared_ptr<const ui::Sprite>& sprite, Look look = Look::Own);
    void EndFrame();

    std::size_t size() const { return textures_.size(); }
    /// Pixel uploads so far.
    std::int64_t uploads() const { return uploads_; }

    static constexpr std::int64_t kKeepFrames = 600;

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const;
    };
    struct Entry {
        std::weak_ptr<const ui::Sprite> sprite;
        std::unique_ptr<SDL_Texture, TextureDeleter> texture;
        std::uint64_t revision = 0;
        std::int64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    std::map<std::pair<const ui::Sprite*, Look>, Entry> textures_;
    std::vector<std::uint8_t> whitened_;
    std::int64_t frame_ = 0;
    std::int64_t uploads_ = 0;
};

}  // namespace sdl
