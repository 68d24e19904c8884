#pragma once

#include "platform/engine/Color.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAlignment.h"

#include <string>

namespace ui {

/// Text drawn in the world at its object, placed around the object's position by its alignment (MiddleCenter
/// centres it on the position), sorted like any renderer.
class WorldText : public Renderer {
public:
    std::string text;
    /// Line height in world units (times the object's scale).
    float fontSize = 32;
    engine::Color color;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool richText = true;

    void AppendDrawItems(const Affine2& toSpace, std::vector<DrawItem>& out) const override;
    static void Register(engine::Registry& r);
};

}  // namespace ui
