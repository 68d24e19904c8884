/*
 * Translates a player's fire button into ShootStart and ShootEnd, which set and clear the hero's
 * trigger flag.
 */
#include "heroes/HeroFireInput.h"

#include "heroes/HeroScr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"

#include <string>

namespace holdout {

void HeroFireInput::Update() {
    auto* input = world().service<input::InputSystem>();
    auto* hero = gameObject().GetComponent<HeroScr>();
    if (input == nullptr || hero == nullptr || hero->IsBot) return;
    const std::string button = "Fire" + std::to_string(hero->PlayerNumber);
    // Press is handled before release: when both arrive in one frame, the trigger ends up
    // released.
    if (input->GetButtonDown(button)) hero->ShootStart();
    if (input->GetButtonUp(button)) hero->ShootEnd();
}

void HeroFireInput::Register(engine::Registry& r) { r.Add<HeroFireInput>("HeroFireInput"); }

}  // namespace holdout
