/*
 * Turns label markup into runs of one style in three passes. The string is first cut into tokens,
 * then a stack of open tags marks the pairs that belong together, and last a stack of styles walks
 * the tokens and builds the runs. A tag without a partner takes the same path as plain text.
 * Tokens only view the caller's string, while runs own copies, so the result may outlive the
 * markup.
 */
#include "platform/ui/RichText.h"

#include "platform/engine/FieldTraits.h"

#include <array>
#include <cctype>

namespace ui {

namespace {

struct Named {
    std::string_view name;
    std::uint8_t r, g, b;
};

// The names must be in lower case, because NamedColor folds only the letters it is given, not
// those of the table.
constexpr std::array kNamed = {
    Named{"red", 255, 0, 0},        Named{"green", 0, 128, 0},       Named{"blue", 0, 0, 255},
    Named{"yellow", 255, 255, 0},   Named{"white", 255, 255, 255},   Named{"black", 0, 0, 0},
    Named{"grey", 128, 128, 128},   Named{"gray", 128, 128, 128},    Named{"orange", 255, 165, 0},
    Named{"cyan", 0, 255, 255},     Named{"aqua", 0, 255, 255},      Named{"magenta", 255, 0, 255},
    Named{"fuchsia", 255, 0, 255},  Named{"lime", 0, 255, 0},        Named{"brown", 165, 42, 42},
    Named{"purple", 128, 0, 128},   Named{"maroon", 128, 0, 0},      Named{"navy", 0, 0, 128},
    Named{"olive", 128, 128, 0},    Named{"teal", 0, 128, 128},      Named{"silver", 192, 192, 192},
    Named{"darkblue", 0, 0, 160},   Named{"lightblue", 173, 216, 230},
};

enum class TagName { Color, Bold, Italic };

// raw is the slice of the markup the token came from, brackets included for a tag. color counts
// only for an opening colour tag, and matched stays false until Parse finds the partner.
struct Token {
    enum class Kind { Text, Open, Close };
    Kind kind = Kind::Text;
    std::string_view raw;
    TagName tag = TagName::Color;
    engine::Color color;
    bool matched = false;
};

// Strips one pair of equal quotes, so "red" in quotes becomes red. The size test keeps a lone
// quote from serving as both ends. A value starting with # goes to the hex parser and is not tried
// as a name.
std::optional<engine::Color> ColorValue(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') return engine::ParseHexColor(v);
    return RichText::NamedColor(v);
}

/// The tag written between '<' and '>', or nullopt when it is not one the markup knows.
std::optional<Token> ReadTag(std::string_view inner, std::string_view raw) {
    Token t;
    t.raw = raw;
    // The comparison is exact, so <B> or < b> is not a tag, although colour names may be in either
    // case.
    if (inner == "b" || inner == "i") {
        t.kind = Token::Kind::Open;
        t.tag = inner == "b" ? TagName::Bold : TagName::Italic;
        return t;
    }
    if (inner == "/b" || inner == "/i" || inner == "/color") {
        t.kind = Token::Kind::Close;
        t.tag = inner == "/b" ? TagName::Bold : inner == "/i" ? TagName::Italic : TagName::Color;
        return t;
    }
    constexpr std::string_view kColor = "color=";
    if (inner.substr(0, kColor.size()) == kColor) {
        auto c = ColorValue(inner.substr(kColor.size()));
        // A colour that cannot be read makes the whole tag plain text, so it never reaches the
        // stack of open tags.
        if (!c) return std::nullopt;
        t.kind = Token::Kind::Open;
        t.tag = TagName::Color;
        t.color = *c;
        return t;
    }
    return std::nullopt;
}

// Splits the markup into text and known tags, in order: a<b>c gives the text a, an opening tag and
// the text c.
std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> out;
    std::size_t textStart = 0;
    auto flushText = [&](std::size_t end) {
        if (end > textStart) out.push_back({Token::Kind::Text, s.substr(textStart, end - textStart)});
    };
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            // Stopping at either bracket means a '<' followed by another '<' opens no tag. In 1 <
            // 2 <b>x the first is passed over as text and the scan still finds <b>.
            const std::size_t close = s.find_first_of("<>", i + 1);
            if (close != std::string_view::npos && s[close] == '>') {
                if (auto tag = ReadTag(s.substr(i + 1, close - i - 1), s.substr(i, close - i + 1))) {
                    flushText(i);
                    out.push_back(*tag);
                    // textStart moves only past a recognised tag, so anything else in brackets
                    // stays inside the text around it.
                    i = textStart = close + 1;
                    continue;
                }
            }
        }
        ++i;
    }
    flushText(s.size());
    return out;
}

}  // namespace

std::optional<engine::Color> RichText::NamedColor(std::string_view name) {
    for (const Named& n : kNamed) {
        // Equal lengths let the loop below index both strings with one counter.
        if (n.name.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            // The cast matters for bytes above 127: std::tolower is undefined for negative values
            // other than EOF.
            same = std::tolower(static_cast<unsigned char>(name[i])) == n.name[i];
        }
        if (same) return engine::Color::rgb8(n.r, n.g, n.b);
    }
    return std::nullopt;
}

std::vector<RichText::Run> RichText::Plain(std::string_view text, engine::Color base) {
    if (text.empty()) return {};
    return {Run{std::string(text), base}};
}

std::vector<RichText::Run> RichText::Parse(std::string_view markup, engine::Color base) {
    std::vector<Token> tokens = Tokenize(markup);
    // Pair closing tags with the innermost open tag; a mismatch leaves both as text.
    std::vector<std::size_t> open;
    // Only the innermost open tag can be closed. In <b><i>x</b></i> the </b> meets <i> and stays
    // text, then </i> pairs with <i>, so <b> is plain and x</b> is italic.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Kind::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Kind::Close && !open.empty() && tokens[open.back()].tag == tokens[i].tag) {
            tokens[open.back()].matched = tokens[i].matched = true;
            open.pop_back();
        }
    }

    std::vector<Run> runs;
    // The base style stays at the bottom. Matched pairs are strictly nested, so each pop removes
    // what its own opening tag pushed and back() always has an element.
    std::vector<Run> styles{Run{{}, base}};
    auto append = [&](std::string_view text) {
        const Run& style = styles.back();
        // Text of the same style joins the run before it, so an unmatched tag does not split a
        // run: a</b>c ends as one run.
        if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold &&
            runs.back().italic == style.italic) {
            runs.back().text += text;
        } else {
            runs.push_back({std::string(text), style.color, style.bold, style.italic});
        }
    };
    for (const Token& t : tokens) {
        if (t.kind == Token::Kind::Text || !t.matched) {
            append(t.raw);
        } else if (t.kind == Token::Kind::Open) {
            // Starting from a copy of the current style lets nested tags add up, and popping it
            // brings the outer style back whole.
            Run style = styles.back();
            if (t.tag == TagName::Color) style.color = t.color;
            if (t.tag == TagName::Bold) style.bold = true;
            if (t.tag == TagName::Italic) style.italic = true;
            styles.push_back(style);
        } else {
            styles.pop_back();
        }
    }
    return runs;
}

}  // namespace ui
