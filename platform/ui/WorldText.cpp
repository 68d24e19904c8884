/*
 * Turns a world text component into one text draw item, and registers its fields by name together
 * with its sorting.
 */
#include "platform/ui/WorldText.h"

#include <algorithm>

namespace ui {

void WorldText::Register(engine::Registry& r) {
    auto b = r.Add<WorldText>("WorldText");
    b.field("text", &WorldText::text)
        .field("fontSize", &WorldText::fontSize)
        .field("color", &WorldText::color)
        .field("alignment", &WorldText::alignment)
        .field("richText", &WorldText::richText);
    DescribeSorting(b);
}

void WorldText::AppendDrawItems(const Affine2& toSpace, std::vector<DrawItem>& out) const {
    if (text.empty()) return;
    const Affine2 m = toSpace * Affine2::Of(transform());
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text.runs = richText ? RichText::Parse(text, color) : RichText::Plain(text, color);
    // A negative size counts as 0 before the scale is applied: at scale 2, -5 gives 0 and 32 gives
    // 64.
    item.text.fontSize = std::max(fontSize, 0.0f) * m.yScale();
    item.text.alignment = alignment;
    item.text.wrap = false;
    // Min and max coincide, so the box shrinks to the object's origin and the alignment works
    // around that point.
    item.text.min = item.text.max = m.Apply({0, 0});
    out.push_back(std::move(item));
}

}  // namespace ui
