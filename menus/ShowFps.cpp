#include "menus/ShowFps.h"

#include "core/Settings.h"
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
    auto* label = gameObject().GetComponent<ui::Text>();
    if (label == nullptr) return;
    // The player turns the counter on and off in the settings; without any it shows.
    const Settings* settings = world().service<Settings>();
    label->text = settings == nullptr || settings->values().showFps ? std::to_string(std::lround(fps)) : std::string();
}

void ShowFps::Register(engine::Registry& r) { r.Add<ShowFps>("ShowFps").field("deltaTime", &ShowFps::deltaTime); }

}  // namespace holdout
