#include "menus/ShowFps.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <string>

namespace holdout {

void ShowFps::Update() {
    deltaTime += (world().clock().deltaTime() - deltaTime) * 0.1f;
    if (deltaTime <= 0) return;
    fps = 1.0f / deltaTime;
    if (auto* label = gameObject().GetComponent<ui::Text>()) label->text = std::to_string(std::lround(fps));
}

void ShowFps::Register(engine::Registry& r) { r.Add<ShowFps>("ShowFps").field("deltaTime", &ShowFps::deltaTime); }

}  // namespace holdout
