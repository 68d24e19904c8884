/*
 * Turns a label into a single draw item of kind Text, holding coloured runs and a box rather than
 * glyph triangles. Placement supplies the rectangle and the mapping, and a label it turns down, or
 * one without text, adds nothing.
 */
#include "platform/ui/Text.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace ui {

void Text::Register(engine::Registry& r) {
    auto b = r.Add<Text>("Text");
    b.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("richText", &Text::richText)
        .field("wrap", &Text::wrap);
    DescribeGraphic(b);
}

std::vector<RichText::Run> Text::Runs() const {
    return richText ? RichText::Parse(text, color) : RichText::Plain(text, color);
}

void Text::AppendDrawItems(const Affine2& toSpace, std::vector<DrawItem>& out) const {
    const RectTransform* rt = nullptr;
    Affine2 localToSpace;
    if (!Placement(toSpace, rt, localToSpace) || text.empty()) return;
    const Rect r = rt->rect();
    const engine::Vector2 corners[] = {localToSpace.Apply(r.min), localToSpace.Apply({r.min.x, r.max.y}),
                                       localToSpace.Apply(r.max), localToSpace.Apply({r.max.x, r.min.y})};
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text.runs = Runs();
    // A negative font size counts as 0, and the size grows with the mapping's vertical scale.
    item.text.fontSize = static_cast<float>(std::max(fontSize, 0)) * localToSpace.yScale();
    item.text.alignment = alignment;
    item.text.wrap = wrap;
    // Starting from a real corner lets the loop grow the box around the four mapped ones, so a
    // turned or mirrored rectangle still gives min <= max on both axes.
    item.text.min = item.text.max = corners[0];
    for (const engine::Vector2& c : corners) {
        item.text.min = {std::min(item.text.min.x, c.x), std::min(item.text.min.y, c.y)};
        item.text.max = {std::max(item.text.max.x, c.x), std::max(item.text.max.y, c.y)};
    }
    out.push_back(std::move(item));
}

}  // namespace ui
