#pragma once

#include "defences/ItemScr.h"
#include "defences/MoneyFlyScr.h"
#include "heroes/BoxScr.h"
#include "tests/heroes/ConstructionTestWorld.h"

namespace holdout::herotest {

/// The heroes' test level, barricade placement included, with the pickups registered (the puff
/// template is the general controller's destruction effect).
struct PickupsTestWorld : ConstructionTestWorld {
    PickupsTestWorld()
        : ConstructionTestWorld([](engine::Registry& r) {
              ItemScr::Register(r);
              BoxScr::Register(r);
              MoneyFlyScr::Register(r);
          }) {}

    /// A box of `type` at `at`, landed unless said otherwise.
    BoxScr& AddBox(std::int32_t type, engine::Vector3 at, bool landed = true) {
        engine::GameObject& o = world->CreateObject("Box");
        o.setTag("Boxes");
        o.transform().setPosition(at);
        o.AddComponent<ui::SpriteRenderer>();
        auto& box = o.AddComponent<BoxScr>();
        box.Type = type;
        box.IsFalled = landed;
        return box;
    }
};

}  // namespace holdout::herotest
