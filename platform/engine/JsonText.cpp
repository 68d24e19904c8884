/*
 * Turns text into a JSON document in two passes: a flat scan that measures nesting, then the
 * library's parse. Failures of either pass leave Parse as Error with a byte position, which
 * ParseData rewrites as a DataError carrying the file name. FailData does that last step for
 * values read later.
 */
#include "platform/engine/JsonText.h"

#include "platform/engine/DataError.h"

namespace engine {

std::optional<std::size_t> JsonText::TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                // The character after a backslash is skipped, so an escaped quote does not end the
                // string.
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With 65 opening brackets in a row, the one at index 64 raises depth to 65 and is
            // returned; Parse reports byte 65.
            if (++depth > kMaxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closers stop at zero; a negative depth would let later text nest past the
            // limit.
            --depth;
        }
    }
    return std::nullopt;
}

nlohmann::json JsonText::Parse(std::string_view text) {
    if (const auto at = TooDeepAt(text)) {
        // Bytes are counted from 1, as the library's parser counts them.
        throw Error(*at + 1, "nested deeper than " + std::to_string(kMaxDepth) + " levels at byte " +
                                 std::to_string(*at + 1));
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // parse_error derives from exception, so it must be caught first to keep its byte.
        throw Error(e.byte, e.what());
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double (out_of_range) is the other thing the parser throws; it says no place.
        throw Error(0, e.what());
    }
}

nlohmann::json JsonText::ParseData(std::string_view text, const std::string& file) {
    try {
        return Parse(text);
    } catch (const Error& e) {
        throw DataError(file, e.byte() == 0 ? "" : "byte " + std::to_string(e.byte()),
                        std::string("not valid JSON: ") + e.what());
    }
}

void JsonText::FailData(const std::string& file, const nlohmann::json::exception& e) {
    throw DataError(file, "", std::string("cannot read a value: ") + e.what());
}

}  // namespace engine
