#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Color.h"
#include "platform/ui/Material.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Sprite.h"

#include <array>

namespace ui {

/// Draws a sprite at its object: the sprite's pivot on the object's position, at pixelsPerUnit, turned and
/// scaled with the object, mirrored about the pivot by the flips, tinted by `color` and the material's tint.
/// Switching the component off hides the picture.
class SpriteRenderer : public Renderer {
public:
    engine::AssetRef<Sprite> sprite;
    engine::Color color;
    bool flipX = false;
    bool flipY = false;
    Material material;

    void setSprite(std::shared_ptr<const Sprite> s);
    /// The picture's corners in world units (lower-left, upper-left, upper-right, lower-right as the sprite has
    /// them); all at the object's position when there is no sprite.
    std::array<engine::Vector2, 4> WorldCorners() const;

    void AppendDrawItems(const Affine2& toSpace, std::vector<DrawItem>& out) const override;
    static void Register(engine::Registry& r);

private:
    Affine2 PixelToWorld() const;
};

}  // namespace ui
