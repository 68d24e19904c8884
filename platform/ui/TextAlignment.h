#pragma once

#include "platform/engine/FieldTraits.h"

#include <optional>
#include <string_view>

namespace ui {

/// Where text sits in its box (or around its point).
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

inline HorizontalAlignment HorizontalOf(TextAlignment a) {
    return static_cast<HorizontalAlignment>(static_cast<int>(a) % 3);
}
inline VerticalAlignment VerticalOf(TextAlignment a) { return static_cast<VerticalAlignment>(static_cast<int>(a) / 3); }

/// "UpperLeft" … "LowerRight", case-insensitive; nullopt for anything else.
std::optional<TextAlignment> ParseTextAlignment(std::string_view name);
std::string_view TextAlignmentName(TextAlignment a);

}  // namespace ui

namespace engine {

/// An alignment is written by name: "MiddleCenter".
template <>
struct FieldTraits<ui::TextAlignment> {
    static constexpr const char* kind = "alignment";
    static Applier<ui::TextAlignment> Compile(const nlohmann::json& j, LoadContext& ctx) {
        std::optional<ui::TextAlignment> a;
        if (j.is_string()) a = ui::ParseTextAlignment(j.get<std::string>());
        if (!a) ctx.Fail("expected an alignment such as \"UpperLeft\", \"MiddleCenter\" or \"LowerRight\"");
        return detail::Assign(*a);
    }
    static std::string Text(const ui::TextAlignment& a) { return std::string(ui::TextAlignmentName(a)); }
};

}  // namespace engine
