#pragma once

#include "platform/engine/Assets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace ui {

/// A picture stretched over its element's rectangle, or a plain rectangle of its colour when it has no sprite.
/// The colour tints the picture; a Button on the same object tints it further while pressed or disabled.
class Image : public Graphic {
public:
    engine::AssetRef<Sprite> sprite;

    void setSprite(std::shared_ptr<const Sprite> s);
    void AppendDrawItems(const Affine2& toSpace, std::vector<DrawItem>& out) const override;

    static void Register(engine::Registry& r);
};

}  // namespace ui
