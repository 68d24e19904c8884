/*
 * Hides and shows the level interface by switching its canvas, and carries the choice from level
 * to level in a world service. Start applies the stored choice, Update reacts to F1 or to a window
 * opening, and both go through Show, which keeps the flag, the child count and the service in
 * step.
 */
#include "hud/LevelHudScr.h"

#include "core/GeneralScr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/ui/Canvas.h"

#include <memory>

namespace holdout {

void LevelHudScr::Start() {
    // Only the first level creates the choice; later ones find it. It must exist before the next
    // line dereferences it.
    if (world().service<LevelHudChoice>() == nullptr) world().SetService(std::make_shared<LevelHudChoice>());
    Show(world().service<LevelHudChoice>()->shown);
}

void LevelHudScr::Update() {
    const auto* input = world().service<input::InputSystem>();
    if (input != nullptr && input->GetKeyDown(input::Key::F1)) {
        Show(!shown_);
    } else if (!shown_ && WindowOpened()) {
        Show(true);
    }
}

bool LevelHudScr::WindowOpened() const {
    const GeneralScr* general = GeneralScr::Of(world());
    if (general != nullptr && general->isPaused) return true;
    // Compared with the count taken when the interface was hidden, so a child added or removed
    // since then counts as a window.
    if (gameObject().transform().childCount() != childrenWhenHidden_) return true;  // an outcome window
    const engine::Transform* window = gameObject().transform().Find("ConstructionShop/ConstrWindow");
    return window != nullptr && window->gameObject().activeInHierarchy();
}

void LevelHudScr::Show(bool shown) {
    shown_ = shown;
    childrenWhenHidden_ = gameObject().transform().childCount();
    // Only the canvas component is switched off; the object stays active, so Update keeps running
    // and can hear F1.
    if (auto* canvas = gameObject().GetComponent<ui::Canvas>()) canvas->setEnabled(shown);
    // A window that brings the interface back also stores "shown" as the choice for later levels.
    if (auto* choice = world().service<LevelHudChoice>()) choice->shown = shown;
}

void LevelHudScr::Register(engine::Registry& r) { r.Add<LevelHudScr>("LevelHudScr"); }

}  // namespace holdout
