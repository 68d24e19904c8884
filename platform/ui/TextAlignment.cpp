/*
 * Converts text alignments to and from their names through one table, ignoring case when parsing;
 * an unknown name gives nullopt.
 */
#include "platform/ui/TextAlignment.h"

#include <array>
#include <cctype>

namespace ui {

namespace {

// The order must match the enum's values, because an index is cast to TextAlignment and back:
// index 4 stands for "MiddleCenter".
constexpr std::array<std::string_view, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                    "LowerLeft",  "LowerCenter",  "LowerRight"};

}  // namespace

std::optional<TextAlignment> ParseTextAlignment(std::string_view name) {
    for (std::size_t k = 0; k < kNames.size(); ++k) {
        if (kNames[k].size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            // tolower needs a value in unsigned char's range, and a plain char may be negative.
            same = std::tolower(static_cast<unsigned char>(name[i])) ==
                   std::tolower(static_cast<unsigned char>(kNames[k][i]));
        }
        if (same) return static_cast<TextAlignment>(k);
    }
    return std::nullopt;
}

std::string_view TextAlignmentName(TextAlignment a) { return kNames[static_cast<std::size_t>(a)]; }

}  // namespace ui
