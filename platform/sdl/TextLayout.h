#pragma once

#include "platform/engine/Color.h"
#include "platform/sdl/TextCache.h"
#include "platform/ui/RichText.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sdl {

/// Breaks styled runs into lines of pieces that each render as one texture: at line breaks, and at word gaps to
/// fit a width. A layout is worked out once and kept while the same text is drawn the same way.
class TextLayout {
public:
    struct Segment {
        std::string text;
        TextCache::Style style;
        engine::Color color;
        int x = 0;  ///< pixels from the start of the line
        int width = 0;
    };
    struct Line {
        std::vector<Segment> segments;
        int width = 0;
    };
    struct Block {
        std::vector<Line> lines;
        int lineSkip = 0;  ///< pixels from one line's top to the next
        int height() const { return static_cast<int>(lines.size()) * lineSkip; }
    };

    explicit TextLayout(TextCache& cache) : cache_(cache) {}

    /// The runs set at `pixelSize`, broken to fit `wrapWidth` pixels (0: only at line breaks). A word wider than
    /// the width stands on a line of its own.
    const Block& Lay(const std::vector<ui::RichText::Run>& runs, int pixelSize, int wrapWidth);
    void EndFrame();

    std::size_t size() const { return blocks_.size(); }

    static constexpr std::int64_t kKeepFrames = 120;

private:
    struct Entry {
        Block block;
        std::int64_t lastUsed = 0;
    };

    Block Build(const std::vector<ui::RichText::Run>& runs, int pixelSize, int wrapWidth);

    TextCache& cache_;
    std::map<std::string, Entry> blocks_;
    std::int64_t frame_ = 0;
};

}  // namespace sdl
