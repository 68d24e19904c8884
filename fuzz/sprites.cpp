// Sprite files: text is either refused with nothing of it kept, or every sprite in it can be
// painted; loading the same file again is refused (the names are taken) and changes nothing.
#include "fuzz/FuzzCheck.h"
#include "platform/engine/DataError.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpritePainter.h"

#include <cstdint>
#include <string>
#include <vector>

using holdout::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ui::SpriteLibrary library;
    try {
        library.LoadFile("sprites/fuzz.json", text);
    } catch (const engine::DataError& e) {
        Check(library.size() == 0, "a refused sprite file left sprites behind");
        Check(e.file() == "sprites/fuzz.json", "a refused sprite file is not named");
        return 0;
    }
    const std::vector<std::string> names = library.names();
    Check(names.size() == library.size() && !names.empty(), "a sprite file loaded no sprite");
    constexpr int kSide = 48;
    auto canvas = ui::Sprite::FromPixels("canvas", kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 0));
    for (const auto& name : names) {
        const auto sprite = library.Get(name);
        Check(sprite != nullptr && sprite->width() > 0 && sprite->height() > 0, "a loaded sprite has no size");
        ui::SpritePainter::Draw(*canvas, *sprite, {0, 0});
        ui::SpritePainter::Draw(*canvas, *sprite, {kSide / 2.0f - sprite->width() / 2.0f, kSide / 2.0f - sprite->height() / 2.0f});
    }
    try {
        // Under the same file name: a sprite without a name of its own is named after its file.
        library.LoadFile("sprites/fuzz.json", text);
        Check(false, "the same sprites load twice");
    } catch (const engine::DataError&) {
        Check(library.names() == names, "a refused second load changed the library");
    }
    return 0;
}
