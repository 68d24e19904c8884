#pragma once

#include "defences/ElectricTowerScr.h"
#include "defences/ItemScr.h"
#include "defences/MinaScr.h"
#include "defences/MoneyFlyScr.h"
#include "defences/ShashkaScr.h"
#include "heroes/HeroBoomScr.h"
#include "tests/heroes/HeroTestWorld.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace holdout::herotest {

/// The heroes' test level with the spells' devices registered and small templates of them: a
/// tower (a ring child scaled 2 and an item of 50 health, its bolt "Zap"), a mine (an item of 10
/// health, its blast "Blast"), a dynamite stick (a switched-off fuse child, its blast "Blast").
/// "Blast" is a plain hero blast of 20 damage over 100 units that stays in the scene, so a test
/// can count and find blasts.
struct DevicesTestWorld : HeroTestWorld {
    DevicesTestWorld()
        : HeroTestWorld([](engine::Registry& r) {
              ItemScr::Register(r);
              MoneyFlyScr::Register(r);
              ElectricTowerScr::Register(r);
              ShashkaScr::Register(r);
              MinaScr::Register(r);
          }) {
        general->ParticlesObj.push_back(PutTemplate("Puff", R"({"name": "Puff"})"));
        PutTemplate("Blast", R"({"name": "Blast", "components": [
            {"type": "HeroBoomScr", "Dmg": 20, "SqrtDistance": 10000, "ShakePower": 0}]})");
        PutTemplate("Zap", R"({"name": "Zap"})");
        tower = PutTemplate("Tower", R"({"name": "Tower", "tag": "Items", "components": [
            {"type": "ItemScr", "MaxHp": 50}, {"type": "ElectricTowerScr", "ZapObj": "Zap"}],
            "children": [{"name": "Ring", "scale": [2, 2, 1]}]})");
        mine = PutTemplate("Mine", R"({"name": "Mine", "tag": "Items", "components": [
            {"type": "ItemScr", "MaxHp": 10}, {"type": "MinaScr", "BoomObj": "Blast", "Radius": 60}]})");
        dynamite = PutTemplate("Dynamite", R"({"name": "Dynamite", "components": [
            {"type": "ShashkaScr", "BoomObj": "Blast"}], "children": [{"name": "Fuse", "active": false}]})");
    }

    /// A device made from its template at `at`, as a spell makes it; the caller sets its fields
    /// before the next frame starts it.
    template <class T>
    T& Place(const engine::TemplateRef& t, engine::Vector3 at) {
        return *world->Instantiate(*t.get(), at, {}).GetComponent<T>();
    }

    /// Live objects named `name`.
    std::vector<engine::GameObject*> Named(const std::string& name) const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* o : world->objects()) {
            if (o->name() == name) out.push_back(o);
        }
        return out;
    }

    void PlayOnTwoDevices(bool server) {
        general->isMultiplayer = true;
        general->isServer = server;
    }

    engine::TemplateRef tower;
    engine::TemplateRef mine;
    engine::TemplateRef dynamite;
};

}  // namespace holdout::herotest
