/*
 * Checks the parser that turns marked-up text into runs of one colour and style. Parse gets the
 * text and a base colour, and the tables list the runs expected back, compared whole. Well-formed
 * tags vanish into the style of their run, while tags that can't be matched or understood stay in
 * the text as written.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

using engine::Color;
using ui::RichText;

namespace {

const Color kBase{0.5f, 0.5f, 0.5f, 1};
const Color kRed = Color::rgb8(255, 0, 0);
const Color kYellow = Color::rgb8(255, 255, 0);
const Color kBlue = Color::rgb8(0, 0, 255);

RichText::Run R(std::string text, Color c, bool bold = false, bool italic = false) {
    return {std::move(text), c, bold, italic};
}

}  // namespace

TEST(RichText, ParsesMarkupIntoColouredRuns) {
    struct Case {
        const char* markup;
        std::vector<RichText::Run> runs;
    };
    // Closing a colour returns to the one around it, so "d" is red again after the blue "c".
    // Neighbouring runs of the same style are joined, which makes grey and gray a single "gg", and
    // a tag with nothing inside leaves no run. Colour names may be quoted and in capitals.
    const Case cases[] = {
        {"plain", {R("plain", kBase)}},
        {"", {}},
        {"<color=yellow>Title. </color>Text", {R("Title. ", kYellow), R("Text", kBase)}},
        {"a<color=red>b<color=#0000FF>c</color>d</color>e",
         {R("a", kBase), R("b", kRed), R("c", kBlue), R("d", kRed), R("e", kBase)}},
        {"<color=#FF000080>half</color>", {R("half", Color::rgb8(255, 0, 0, 128))}},
        {"<color=\"YELLOW\">q</color>", {R("q", kYellow)}},
        {"<color=grey>g</color><color=gray>g</color>", {R("gg", Color::rgb8(128, 128, 128))}},
        {"<b>bold <i>both</i></b>", {R("bold ", kBase, true), R("both", kBase, true, true)}},
        {"<color=red></color>x", {R("x", kBase)}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.markup, kBase), c.runs) << c.markup;
}

TEST(RichText, MalformedTagsShowAsPlainText) {
    struct Case {
        const char* markup;
        std::vector<RichText::Run> runs;
    };
    // A tag works only when its partner closes it in proper nesting. In the crossed case, </color>
    // comes while <b> is still open, so both colour tags stay as text, and the bold pair still
    // applies to what is between them.
    const Case cases[] = {
        {"<color=red>never closed", {R("<color=red>never closed", kBase)}},
        {"stray</color> end", {R("stray</color> end", kBase)}},
        {"<color=purplish>x</color>", {R("<color=purplish>x</color>", kBase)}},
        {"<color=#12345>x</color>", {R("<color=#12345>x</color>", kBase)}},
        {"<size=20>x</size>", {R("<size=20>x</size>", kBase)}},
        {"1 < 2 <color=red>r</color>", {R("1 < 2 ", kBase), R("r", kRed)}},
        {"<color=red>a<b>b</color>c</b>", {R("<color=red>a", kBase), R("b</color>c", kBase, true)}},
        {"<color=red", {R("<color=red", kBase)}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.markup, kBase), c.runs) << c.markup;
}

TEST(RichText, NamedColours) {
    const std::pair<const char*, Color> cases[] = {
        {"red", kRed},
        {"green", Color::rgb8(0, 128, 0)},
        {"blue", kBlue},
        {"white", Color::white()},
        {"black", Color::black()},
        {"orange", Color::rgb8(255, 165, 0)},
        {"Cyan", Color::rgb8(0, 255, 255)},
        {"magenta", Color::rgb8(255, 0, 255)},
    };
    for (const auto& [name, color] : cases) EXPECT_EQ(RichText::NamedColor(name), color) << name;
    // An unknown name gives an empty result instead of a fallback colour, so the parser can tell
    // that a tag is bad.
    EXPECT_FALSE(RichText::NamedColor("reddish"));
}
