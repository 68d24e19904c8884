/*
 * Draws text through SDL onto an offscreen picture and checks that it leaves visible ink, that
 * equal requests reuse one rendering and that text no longer asked for is dropped. The cache is
 * built from the picture's renderer and a FontLibrary. A separate test checks the error raised for
 * a folder without the font.
 */
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

int BrightPixels(const sdl::Offscreen& picture) {
    int count = 0;
    for (int y = 0; y < picture.size().height; ++y) {
        // The top byte must hold a colour channel: the picture is cleared to opaque black, where
        // an alpha byte would count every pixel.
        for (int x = 0; x < picture.size().width; ++x) count += (picture.Pixel(x, y) >> 24) > 200 ? 1 : 0;
    }
    return count;
}

TEST(FontLibrary, MissingFaceNamesTheFileAndThePackage) {
    const auto empty = std::filesystem::temp_directory_path() / "holdout-no-fonts";
    std::filesystem::create_directories(empty);
    try {
        sdl::FontLibrary fonts({empty});
        FAIL() << "no font should be found in an empty folder";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("DejaVuSans.ttf"), std::string::npos) << what;
        EXPECT_NE(what.find("fonts-dejavu-core"), std::string::npos) << what;
    }
}

TEST(TextCache, RendersLatinAndCyrillicOnceAndLetsUnusedTextGo) {
    sdl::FontLibrary fonts;
    sdl::Offscreen picture(200, 40);
    sdl::TextCache cache(picture.renderer(), fonts);

    for (const char* text : {"Wave 3", "Волна 3"}) {
        // Clearing before each text keeps ink from the previous one out of the count.
        SDL_SetRenderDrawColor(picture.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(picture.renderer());
        const auto piece = cache.Get(text, {24});
        ASSERT_NE(piece.texture, nullptr) << text;
        EXPECT_GT(piece.width, 40) << text;
        const SDL_Rect where{0, 0, piece.width, piece.height};
        SDL_RenderCopy(picture.renderer(), piece.texture, nullptr, &where);
        EXPECT_GT(BrightPixels(picture), 50) << text << " left no ink";
    }
    EXPECT_EQ(cache.renders(), 2);
    cache.Get("Wave 3", {24});
    EXPECT_EQ(cache.renders(), 2) << "unchanged text must come from the cache";
    cache.Get("Wave 3", {24, true});
    EXPECT_EQ(cache.renders(), 3) << "bold is another piece";

    // Runs kKeepFrames + 1 frames that ask for the plain piece alone, long enough for the Cyrillic
    // and bold pieces to expire.
    for (int frame = 0; frame <= sdl::TextCache::kKeepFrames; ++frame) {
        cache.Get("Wave 3", {24});
        cache.EndFrame();
    }
    EXPECT_EQ(cache.size(), 1u) << "only the text still drawn stays";
}

}  // namespace
