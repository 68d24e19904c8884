/*
 * Keeps textures for sprites under the sprite's address and look, and gives them out through Get.
 * Get creates a missing texture, uploads pixels when the stored revision differs from the
 * sprite's, and stamps the entry with the current frame. EndFrame advances that frame count and
 * drops stale entries, so a pointer from Get should not be held across it.
 */
#include "platform/sdl/SpriteTextures.h"

#include "platform/ui/Sprite.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace sdl {

void SpriteTextures::TextureDeleter::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

SpriteTextures::~SpriteTextures() = default;

SDL_Texture* SpriteTextures::Get(const std::shared_ptr<const ui::Sprite>& sprite, Look look) {
    if (!sprite || !sprite->hasPixels()) return nullptr;
    const auto key = std::make_pair(sprite.get(), look);
    auto it = textures_.find(key);
    // Another sprite may have taken the address of one that is gone.
    if (it != textures_.end() && it->second.sprite.lock() != sprite) {
        textures_.erase(it);
        it = textures_.end();
    }
    if (it == textures_.end()) {
        Entry entry;
        entry.sprite = sprite;
        entry.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              sprite->width(), sprite->height()));
        // A refused texture is stored as a null entry, so later calls return nullptr without
        // another attempt or warning while the entry lives.
        if (!entry.texture) {
            spdlog::warn("sprite '{}' ({}x{}) has no texture: {}", sprite->name(), sprite->width(), sprite->height(),
                         SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            entry.revision = sprite->revision() + 1;  // forces the first upload below
        }
        it = textures_.emplace(key, std::move(entry)).first;
    }
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (e.texture && e.revision != sprite->revision()) {
        const std::vector<std::uint8_t>& pixels = sprite->pixels();
        if (look == Look::White) {
            // The sprite's pixels are shared and const, so the whitening works on a scratch copy.
            // Bytes run R, G, B, A: 10, 20, 30, 128 becomes 255, 255, 255, 128.
            whitened_.assign(pixels.begin(), pixels.end());
            for (std::size_t i = 0; i + 3 < whitened_.size(); i += 4) whitened_[i] = whitened_[i + 1] = whitened_[i + 2] = 255;
        }
        SDL_UpdateTexture(e.texture.get(), nullptr, look == Look::White ? whitened_.data() : pixels.data(), sprite->width() * 4);
        e.revision = sprite->revision();
        ++uploads_;
    }
    return e.texture.get();
}

void SpriteTextures::EndFrame() {
    ++frame_;
    // A sprite last drawn in frame 10 is dropped when the count reaches 611, the first difference
    // above 600.
    std::erase_if(textures_, [this](const auto& kv) {
        return kv.second.sprite.expired() || frame_ - kv.second.lastUsed > kKeepFrames;
    });
}

}  // namespace sdl
