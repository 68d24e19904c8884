/*
 * Checks the JSON reader at its nesting limit and on input it must refuse. Two helpers build text
 * of an exact depth, which is parsed at the limit and beyond it. Refusals must come as the
 * reader's own error type, with the byte where reading stopped if there is one to name.
 */
#include "platform/engine/JsonText.h"

#include <gtest/gtest.h>

#include <string>

using engine::JsonText;

namespace {

/// `levels` arrays inside one another around a 1.
std::string Nested(int levels) { return std::string(levels, '[') + "1" + std::string(levels, ']'); }

/// {"a": {"a": ... 1 ...}} with `levels` objects.
std::string NestedObjects(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"a\":";
    return text + "1" + std::string(levels, '}');
}

TEST(JsonText, ReadsDocumentsUpToTheDepthLimit) {
    nlohmann::json doc = JsonText::Parse(Nested(JsonText::kMaxDepth));
    for (int i = 0; i < JsonText::kMaxDepth; ++i) doc = nlohmann::json(doc.at(0));
    EXPECT_EQ(doc, 1);
    // Each level costs five characters to open and one to close, plus the single 1 in the middle.
    EXPECT_EQ(JsonText::Parse(NestedObjects(JsonText::kMaxDepth)).dump().size(), 5u * JsonText::kMaxDepth + 1 +
                                                                                      JsonText::kMaxDepth);
    // Brackets in strings, escaped quotes among them, are text and not levels.
    const std::string inText = "[\"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"]";
    // 200 + 200 brackets and the one escaped quote make 401 characters.
    EXPECT_EQ(JsonText::Parse(inText).at(0).get<std::string>().size(), 401u);
}

TEST(JsonText, RefusesTooDeepTooLargeAndBrokenTextWithItsOwnError) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t byte;  ///< 0: none can be named
    };
    // Bytes count from 1. An object level opens with five characters, so the first brace too many
    // is at 5 * kMaxDepth + 1; in the last case the } at byte 10 breaks off the word true.
    const Case cases[] = {
        {"one level too deep", Nested(JsonText::kMaxDepth + 1), JsonText::kMaxDepth + 1},
        {"objects a hundred thousand deep", NestedObjects(100000), 5 * JsonText::kMaxDepth + 1},
        {"deep but unfinished", std::string(100000, '['), JsonText::kMaxDepth + 1},
        {"a number beyond a double", R"({"ints": {"Money": 1e999}})", 0},
        {"a negative number beyond a double", "[-1e400]", 0},
        {"not JSON", "{\"a\": tru}", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            JsonText::Parse(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const JsonText::Error& e) {
            if (c.byte != 0) {
                EXPECT_EQ(e.byte(), c.byte) << e.what();
            }
        }
    }
}

}  // namespace
