/*
 * Turns a player's confirm key into a click on the canvas button, so the key follows the same path
 * as a touch. Bots are skipped, as is a missing input service or hero.
 */
#include "heroes/HeroBuildInput.h"

#include "heroes/CanvasScr.h"
#include "heroes/HeroScr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"

#include <string>

namespace holdout {

void HeroBuildInput::Update() {
    auto* input = world().service<input::InputSystem>();
    auto* hero = gameObject().GetComponent<HeroScr>();
    if (input == nullptr || hero == nullptr || hero->IsBot) return;
    if (!input->GetButtonDown("AcceptBuild" + std::to_string(hero->PlayerNumber))) return;
    const CanvasScr* canvas = hero->_CanvasScr.get();
    const auto index = static_cast<std::size_t>(hero->PlayerNumber - 1);
    // A PlayerNumber of 0 makes index wrap to a huge value, and this test rejects it before the
    // list is read.
    if (canvas == nullptr || hero->PlayerNumber < 1 || index >= canvas->AcceptBuildBts.size()) return;
    engine::GameObject* confirm = canvas->AcceptBuildBts[index].get();
    if (confirm == nullptr || !confirm->activeInHierarchy()) return;
    if (auto* button = confirm->GetComponent<ui::Button>()) button->Click();
}

void HeroBuildInput::Register(engine::Registry& r) { r.Add<HeroBuildInput>("HeroBuildInput"); }

}  // namespace holdout
