#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAlignment.h"

#include <cstdint>
#include <string>

namespace ui {

/// A text label laid out in its element's rectangle: colour markup when `richText`, lines broken at the width
/// when `wrap`. The front end draws it with the game's font at `fontSize` canvas units.
class Text : public Graphic {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

    std::string text;
    std::int32_t fontSize = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;
    bool wrap = true;

    /// The text as coloured runs.
    std::vector<RichText::Run> Runs() const;
    void AppendDrawItems(const Affine2& toSpace, std::vector<DrawItem>& out) const override;

    static void Register(engine::Registry& r);
};

}  // namespace ui
