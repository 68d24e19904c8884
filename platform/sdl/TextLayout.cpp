/*
 * Breaks styled runs into positioned lines and caches the result under a string built from
 * everything that affects it. Lay looks the key up and calls Build on a miss; Build splits runs at
 * line breaks, then into words, and measures them through the text cache. EndFrame ages the stored
 * blocks, and the reference Lay returns is valid until its block is dropped there.
 */
#include "platform/sdl/TextLayout.h"

#include <cstring>

namespace sdl {
namespace {

// Packs size, width, and each run's raw colour bytes, bold and italic flags and text into one
// string, so a change in any of them gives a new layout. The style part has a fixed length, and
// '\x1e' marks where a run starts.
std::string KeyOf(const std::vector<ui::RichText::Run>& runs, int pixelSize, int wrapWidth) {
    std::string key = std::to_string(pixelSize) + ':' + std::to_string(wrapWidth);
    for (const auto& r : runs) {
        char style[sizeof(float) * 4 + 2];
        std::memcpy(style, &r.color, sizeof(float) * 4);
        style[sizeof(float) * 4] = r.bold ? 'b' : '-';
        style[sizeof(float) * 4 + 1] = r.italic ? 'i' : '-';
        key += '\x1e';
        key.append(style, sizeof style);
        key += r.text;
    }
    return key;
}

// Splits "ab  cd e" into "ab  ", "cd ", "e": each word keeps the gap after it.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        // Moves past the whole gap, so each round takes at least one character. Leading spaces
        // form a piece of their own: "  ab" gives "  " and "ab".
        end = text.find_first_not_of(' ', end);
        if (end == std::string::npos) end = text.size();
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

std::string TrimRight(std::string s) {
    // For text of spaces only, find_last_not_of returns npos and adding 1 wraps to 0, so
    // everything is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

}  // namespace

const TextLayout::Block& TextLayout::Lay(const std::vector<ui::RichText::Run>& runs, int pixelSize, int wrapWidth) {
    std::string key = KeyOf(runs, pixelSize, wrapWidth);
    auto it = blocks_.find(key);
    // The 0 is only a placeholder; the next line stamps new and found entries alike.
    if (it == blocks_.end()) it = blocks_.emplace(std::move(key), Entry{Build(runs, pixelSize, wrapWidth), 0}).first;
    it->second.lastUsed = frame_;
    return it->second.block;
}

void TextLayout::EndFrame() {
    ++frame_;
    std::erase_if(blocks_, [this](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

TextLayout::Block TextLayout::Build(const std::vector<ui::RichText::Run>& runs, int pixelSize, int wrapWidth) {
    Block block;
    block.lineSkip = cache_.LineSkip({pixelSize});
    // There is at least one line from the start, so lines.back() is valid and a block without text
    // is one line high.
    block.lines.emplace_back();

    auto measure = [this](Line& line) {
        int x = 0;
        for (Segment& s : line.segments) {
            s.x = x;
            s.width = cache_.Width(s.text, s.style);
            x += s.width;
        }
        line.width = x;
    };
    // Neighbouring words of one style stay one piece, so they render (and kern) together.
    auto append = [](Line& line, const std::string& word, const TextCache::Style& style, engine::Color color) {
        if (!line.segments.empty() && line.segments.back().style == style && line.segments.back().color == color) {
            line.segments.back().text += word;
        } else {
            line.segments.push_back({word, style, color});
        }
    };

    for (const auto& run : runs) {
        const TextCache::Style style{pixelSize, run.bold, run.italic};
        std::size_t start = 0;
        while (start <= run.text.size()) {
            std::size_t end = run.text.find('\n', start);
            const bool lineBreak = end != std::string::npos;
            if (!lineBreak) end = run.text.size();
            for (const std::string& word : Words(run.text.substr(start, end - start))) {
                Line& line = block.lines.back();
                // The check is skipped on a line with no segments, so a word too wide for the wrap
                // width is placed there instead of opening empty lines.
                if (wrapWidth > 0 && !line.segments.empty()) {
                    // The gap after the word does not count towards the fit. With a width of 100
                    // and 60 used, a word of 38 plus a gap of 5 still stays on the line.
                    const int wordWidth = cache_.Width(TrimRight(word), style);
                    if (line.width + wordWidth > wrapWidth) {
                        // The finished line loses its trailing gap, and a segment that held only
                        // spaces goes with it; the line is then measured again so its width
                        // matches what is left.
                        line.segments.back().text = TrimRight(line.segments.back().text);
                        std::erase_if(line.segments, [](const Segment& s) { return s.text.empty(); });
                        measure(line);
                        block.lines.emplace_back();
                    }
                }
                append(block.lines.back(), word, style, run.color);
                measure(block.lines.back());
            }
            if (!lineBreak) break;
            // Only a line break opens a line here, so the next run continues on the current one.
            // "a\n" leaves an empty second line, which counts in the block's height.
            block.lines.emplace_back();
            start = end + 1;
        }
    }
    return block;
}

}  // namespace sdl
