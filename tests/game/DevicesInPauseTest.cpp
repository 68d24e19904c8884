// On a single device a pause stops the defensive devices too: nothing is killed, paid or missed
// from the count while the game stands, and the devices go on where they were once it continues.

#include "tests/game/LevelPlay.h"

#include "core/GeneralScr.h"
#include "defences/ShashkaScr.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "waves/GameManagerScr.h"
#include "zombies/ZombieScr.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using gametest::LevelPlay;

TEST(DevicesInPause, NoDeviceKillsWhileTheGameIsPausedAndEachDoesOnceItGoesOn) {
    LevelPlay level("Game_level");
    level.StopWaves();
    holdout::GameManagerScr& director = *holdout::GameManagerScr::Of(level.world());
    level.HoldFire();
    holdout::GeneralScr& general = level.general();
    general.Pause();
    level.game.Frames(2);
    ASSERT_TRUE(general.isPaused);

    // A zombie on each device, far enough apart for every blast to reach only its own.
    const std::array<std::pair<std::string, float>, 3> devices{{{"ElectricTower", 950}, {"Mine", 1600}, {"Dynamite", 100}}};
    std::vector<engine::Ref<engine::GameObject>> zombies;
    for (const auto& [device, x] : devices) {
        engine::GameObject& z = level.Spawn("Zombie1", {x, -230, 0});
        engine::GameObject& d = level.Spawn(device, {x, -230, 0});
        if (auto* stick = d.GetComponent<holdout::ShashkaScr>()) stick->isStop = true;  // thrown onto the zombie
        zombies.push_back(&z);
    }
    level.game.Frames(1);
    for (const auto& z : zombies) z->GetComponent<holdout::ZombieScr>()->Hp = 1;
    const float money = general.Money;
    const std::int32_t killed = director.KilledZombies;

    level.Seconds(15);
    for (std::size_t i = 0; i < zombies.size(); ++i) {
        EXPECT_TRUE(zombies[i]) << devices[i].first << " killed during the pause";
    }
    EXPECT_FLOAT_EQ(general.Money, money);

    level.world().Destroy(level.world().Find("WindowPauseObj(Clone)"));
    level.Seconds(5);
    ASSERT_FALSE(general.isPaused);
    for (std::size_t i = 0; i < zombies.size(); ++i) {
        EXPECT_FALSE(zombies[i]) << devices[i].first << " works again after the pause";
    }
    EXPECT_EQ(director.KilledZombies, killed + 3) << "every kill counted";
    const float cost = 2;  // a Zombie1's price
    EXPECT_FLOAT_EQ(general.Money, money + 3 * cost);
}

}  // namespace
