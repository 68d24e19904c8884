#pragma once

#include "platform/engine/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

/// The colour markup of text labels: <color=yellow>…</color>, <color=#RRGGBB>, <color=#RRGGBBAA> (the value may be
/// quoted), <b>…</b> and <i>…</i>, nested. A tag counts only when it is properly closed and nested; anything else
/// that looks like a tag (unknown names or colours, a closing tag without its opening, an opening tag never
/// closed) is shown as it is written.
class RichText {
public:
    struct Run {
        std::string text;
        engine::Color color;
        bool bold = false;
        bool italic = false;
        bool operator==(const Run&) const = default;
    };

    /// The text as runs of one style, in order; text outside colour tags takes `base`. Empty text gives no runs.
    static std::vector<Run> Parse(std::string_view markup, engine::Color base);
    /// The whole text as one run, tags and all.
    static std::vector<Run> Plain(std::string_view text, engine::Color base);
    /// The colour names of the markup, case-insensitive: red, green, blue, yellow, white, black, grey or gray,
    /// orange, cyan or aqua, magenta or fuchsia, and the other usual names (lime, brown, purple, ...).
    static std::optional<engine::Color> NamedColor(std::string_view name);
};

}  // namespace ui
