#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Vector2.h"

namespace ui {
class RectTransform;
}

namespace holdout {

/// A health bar: its first child is the filled rectangle, which shrinks toward its left end with
/// the health fraction Hp / MaxHp. When isMoving the bar follows `parent`, OffsetMoving away;
/// when `parent` is gone the bar removes itself if IsDestroyable.
class HpRectangleScr : public engine::Component {
public:
    /// The object whose health is shown.
    engine::Ref<engine::GameObject> parent;
    float MaxHp = 100;
    float Hp = 100;
    /// Full width of the filled rectangle, measured on start.
    float MaxWidth = 0;
    bool isMoving = false;
    engine::Vector2 OffsetMoving;
    engine::Ref<ui::RectTransform> Rectangle;
    bool IsDestroyable = false;

    void Start() override;
    void Update() override;

    /// The filled width and anchored x for a health fraction: the rectangle keeps its left end.
    static engine::Vector2 Fill(float maxWidth, float fraction);

    static void Register(engine::Registry& r);
};

}  // namespace holdout
