/*
 * Turns text and style pairs into white textures and remembers them, stamped with the frame in
 * which they were last asked for. Get renders only on a miss, while Width and LineSkip ask the
 * font directly and store nothing. EndFrame moves the frame count on and destroys old pieces, so a
 * texture from Get should be used within its frame.
 */
#include "platform/sdl/TextCache.h"

#include "platform/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

namespace sdl {

void TextCache::TextureDeleter::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

TextCache::~TextCache() = default;

TTF_Font* TextCache::Font(const Style& style) {
    TTF_Font* font = fonts_.Get(style.pixelSize, style.bold);
    // The bold face is a face of its own; italics are slanted by SDL_ttf.
    if (font) TTF_SetFontStyle(font, style.italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
    return font;
}

TextCache::Piece TextCache::Get(const std::string& text, const Style& style) {
    if (text.empty()) return {};
    Key key{text, style};
    if (auto it = pieces_.find(key); it != pieces_.end()) {
        it->second.lastUsed = frame_;
        return {it->second.texture.get(), it->second.width, it->second.height};
    }
    Entry entry;
    entry.lastUsed = frame_;
    if (TTF_Font* font = Font(style)) {
        // Full white leaves the colour to the tint applied when drawing.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface) {
            entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
            ++renders_;
        }
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        else spdlog::debug("text '{}' did not render: {}", text, SDL_GetError());
    }
    // A failure is kept too, so broken text is not tried again every frame.
    auto& stored = pieces_.emplace(std::move(key), std::move(entry)).first->second;
    return {stored.texture.get(), stored.width, stored.height};
}

int TextCache::Width(const std::string& text, const Style& style) {
    int w = 0, h = 0;
    // Measuring goes through Font as well, so italics are set before the size is taken. Empty
    // text, a missing font and a failed measurement all give 0.
    TTF_Font* font = text.empty() ? nullptr : Font(style);
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TextCache::LineSkip(const Style& style) {
    TTF_Font* font = Font(style);
    // Without a font, lines still advance by the pixel size, so a block keeps a height.
    return font ? TTF_FontLineSkip(font) : style.pixelSize;
}

void TextCache::EndFrame() {
    ++frame_;
    std::erase_if(pieces_, [this](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

}  // namespace sdl
