/*
 * Brings a test from the main menu into a level and lets it steer play there. The constructor
 * stores the players and the first hero before loading the scene, and attaches the keys
 * afterwards, so Tap works once it returns. A missing hero, template or director throws, which
 * fails the test with a message.
 */
#include "tests/game/LevelPlay.h"

#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "waves/GameManagerScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace gametest {

LevelPlay::LevelPlay(const std::string& scene, std::uint64_t seed, int players, std::int32_t firstHero)
    : game("Main_level", seed), keys(std::make_shared<input::ScriptedInput>()) {
    game.Frames(1);
    general().PlayersCount = players;
    // Only player 1's choice is replaced; the other players keep what the controller already
    // holds.
    general().SelectedHeroes[0] = firstHero;
    world().LoadScene(scene);
    game.Frames(3);
    world().service<input::InputSystem>()->AddSource(keys);
}

holdout::GeneralScr& LevelPlay::general() { return *holdout::GeneralScr::Of(world()); }

holdout::HeroScr& LevelPlay::hero(int player) {
    engine::GameObject* o = holdout::GeneralScr::HeroOf(world(), player);
    if (o == nullptr) throw std::runtime_error("no hero " + std::to_string(player));
    return *o->GetComponent<holdout::HeroScr>();
}

engine::GameObject& LevelPlay::Spawn(const std::string& templateName, const engine::Vector3& at) {
    const std::shared_ptr<const engine::Template> t = world().templates().Get(templateName);
    if (t == nullptr) throw std::runtime_error("no template " + templateName);
    return world().Instantiate(*t, at, {});
}

void LevelPlay::Tap(const std::string& button) {
    keys->TapButton(button);
    game.Frames(2);
}

// Cancels the two delayed calls by name. Zombies and boxes already in the level stay.
void LevelPlay::StopWaves() {
    holdout::GameManagerScr* director = holdout::GameManagerScr::Of(world());
    if (director == nullptr) throw std::runtime_error("no wave director");
    director->CancelInvoke("StartWave");
    director->CancelInvoke("BoxSpawn");
}

// Reaches only the heroes present at the moment of the call.
void LevelPlay::HoldFire() {
    // A hero that is reloading fires nothing; nothing ends this reload.
    for (engine::GameObject* h : world().FindGameObjectsWithTag("Heroes")) {
        if (auto* hero = h->GetComponent<holdout::HeroScr>()) hero->Reloading = true;
    }
}

}  // namespace gametest
