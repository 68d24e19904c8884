/*
 * Turns an image into draw items: the element's rectangle is placed through the base class, then
 * filled with the stretched sprite, or with a plain rectangle when no sprite is set.
 */
#include "platform/ui/Image.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteMesh.h"

namespace ui {

void Image::Register(engine::Registry& r) {
    auto b = r.Add<Image>("Image");
    b.field("sprite", &Image::sprite);
    DescribeGraphic(b);
}

// Null clears both name and value, which brings back the plain rectangle. The name is read first
// because s is moved from on the next line.
void Image::setSprite(std::shared_ptr<const Sprite> s) {
    sprite.name = s ? s->name() : std::string();
    sprite.value = std::move(s);
}

void Image::AppendDrawItems(const Affine2& toSpace, std::vector<DrawItem>& out) const {
    const RectTransform* rt = nullptr;
    Affine2 localToSpace;
    if (!Placement(toSpace, rt, localToSpace)) return;
    engine::Color tint = color;
    if (const Button* button = gameObject().GetComponent<Button>()) tint = tint * button->tint();
    const Rect rect = rt->rect();
    if (sprite.value) {
        SpriteMesh::AppendSprite(sprite.value, localToSpace * SpriteMesh::Stretch(*sprite.value, rect), tint, out);
    } else {
        SpriteMesh::AppendRect(rect, localToSpace, tint, out);
    }
}

}  // namespace ui
