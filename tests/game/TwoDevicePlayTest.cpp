// Two whole games in one process, joined by an in-memory link: the server plays a level with
// real zombies and the autopilot, the client mirrors it and walks its own hero.

#include "tests/game/GameFixture.h"

#include "app/Autopilot.h"
#include "app/Game.h"
#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Text.h"
#include "toolkit/NamedField.h"
#include "twodevice/HeroBScr.h"
#include "twodevice/IDScr.h"
#include "twodevice/ZombieBScr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace twodeviceplay {

using holdout::GeneralScr;

using Device = gametest::DeviceFixture;

struct Zombie {
    int kind = 0;
    engine::Vector3 position;
};

TEST(TwoDevicePlay, TheClientMirrorsTheServersLevelAndTheServerFollowsTheClientsHero) {
    gametest::DevicePair devices("Game_level");
    Device& server = devices.server;
    Device& client = devices.client;
    const auto frames = [&](int n) { devices.Frames(n); };
    frames(2);
    ASSERT_EQ(server.world().activeSceneName(), "Game_level");
    ASSERT_EQ(client.world().activeSceneName(), "Game_level");
    server.world().service<input::InputSystem>()->AddSource(std::make_shared<holdout::Autopilot>(server.world(), 1));
    auto stick = std::make_shared<input::ScriptedInput>();
    client.world().service<input::InputSystem>()->AddSource(stick);

    // The client's player walks left for a second and a half, then stands.
    stick->SetAxis("Horizontal1", -1);
    frames(90);
    stick->SetAxis("Horizontal1", 0);

    // Play until the server has a crowd.
    std::map<int, Zombie> onServer;
    for (int i = 0; i < 60 * 60 && onServer.size() < 4; ++i) {
        frames(1);
        onServer.clear();
        for (engine::GameObject* z : server.world().FindGameObjectsWithTag("Zombies")) {
            const auto* id = z->GetComponent<holdout::IDScr>();
            const engine::Component* scr = z->GetComponent("ZombieScr");
            ASSERT_NE(id, nullptr);
            ASSERT_NE(scr, nullptr);
            onServer[id->ID] = {static_cast<int>(*holdout::NamedField::Number(*scr, "TypeZombie")), z->transform().position()};
        }
    }
    ASSERT_GE(onServer.size(), 4u) << "the server never had a crowd";
    // Let the crowd walk in and fight for a while, then look at both devices in the same frame.
    frames(240);
    onServer.clear();
    for (engine::GameObject* z : server.world().FindGameObjectsWithTag("Zombies")) {
        const engine::Component* scr = z->GetComponent("ZombieScr");
        onServer[z->GetComponent<holdout::IDScr>()->ID] = {static_cast<int>(*holdout::NamedField::Number(*scr, "TypeZombie")),
                                                           z->transform().position()};
    }
    ASSERT_GE(onServer.size(), 2u);

    // The client lags by at most one send tick: a zombie that appeared or went in that time may differ.
    std::map<int, Zombie> onClient;
    for (engine::GameObject* z : client.world().FindGameObjectsWithTag("Zombies")) {
        const auto* copy = z->GetComponent<holdout::ZombieBScr>();
        ASSERT_NE(copy, nullptr) << "the client simulates a zombie of its own";
        onClient[z->GetComponent<holdout::IDScr>()->ID] = {copy->TypeZombie, z->transform().position()};
    }
    int common = 0;
    for (const auto& [id, z] : onClient) {
        auto it = onServer.find(id);
        if (it == onServer.end()) continue;
        ++common;
        EXPECT_EQ(z.kind, it->second.kind) << "zombie " << id;
        EXPECT_NEAR(z.position.x, it->second.position.x, 30) << "zombie " << id;
        EXPECT_NEAR(z.position.y, it->second.position.y, 30) << "zombie " << id;
    }
    EXPECT_GE(common + 1, static_cast<int>(onServer.size()));
    EXPECT_LE(std::abs(static_cast<int>(onClient.size()) - static_cast<int>(onServer.size())), 1);

    // The client's hero walked, and the server's copy of it stands where it does.
    engine::GameObject* own = client.general->HeroObj.get();
    ASSERT_NE(own, nullptr);
    EXPECT_LT(own->transform().position().x, GeneralScr::kHeroStart.x - 50);
    engine::GameObject* copyOnServer = server.general->HeroB.get();
    ASSERT_NE(copyOnServer, nullptr);
    ASSERT_NE(copyOnServer->GetComponent<holdout::HeroBScr>(), nullptr);
    EXPECT_NEAR(copyOnServer->transform().position().x, own->transform().position().x, 2);
    EXPECT_NEAR(copyOnServer->transform().position().y, own->transform().position().y, 2);
    // And the client shows the server's hero where it is.
    engine::GameObject* serverHero = server.general->HeroObj.get();
    engine::GameObject* copyOnClient = client.general->HeroB.get();
    ASSERT_NE(copyOnClient, nullptr);
    EXPECT_NEAR(copyOnClient->transform().position().x, serverHero->transform().position().x, 30);

    // The client's wave labels follow the server's.
    for (const char* label : {"WaveTx", "ZombiesTx"}) {
        auto* onServerLabel = server.world().Find(label)->GetComponent<ui::Text>();
        auto* onClientLabel = client.world().Find(label)->GetComponent<ui::Text>();
        ASSERT_NE(onServerLabel, nullptr);
        ASSERT_NE(onClientLabel, nullptr);
        EXPECT_EQ(onClientLabel->text, onServerLabel->text) << label;
    }

    // Kills on the server pay the client when their copies go.
    const auto killed = *holdout::NamedField::Number(*server.director(), "KilledZombies");
    if (killed > 0) {
        EXPECT_GT(client.general->Money, 0);
    }
    EXPECT_NEAR(*holdout::NamedField::Number(*client.director(), "KilledZombies"), killed, 2);

    // A win on the server reaches the client: the server's last wave is cleared (its queues
    // emptied, its zombies killed) and its wave director declares the win on its own.
    EXPECT_EQ(*holdout::NamedField::Number(*client.director(), "isWin"), 0);
    engine::Component* director = server.director();
    holdout::NamedField::Set(*director, "CurrentWave", *holdout::NamedField::Number(*director, "MaxWaves"));
    for (engine::GameObject* point : {server.world().Find("SpawnLeft"), server.world().Find("SpawnRight")}) {
        ASSERT_NE(point, nullptr);
        holdout::NamedField::Set(*point->GetComponent("SpawnPointScr"), "SpawnObjects", nlohmann::json::array());
    }
    for (engine::GameObject* z : server.world().FindGameObjectsWithTag("Zombies")) {
        holdout::NamedField::Set(*z->GetComponent("ZombieScr"), "Hp", 0);
    }
    for (int i = 0; i < 600 && *holdout::NamedField::Number(*director, "isWin") == 0; ++i) frames(1);
    ASSERT_EQ(*holdout::NamedField::Number(*director, "isWin"), 1);
    frames(10);
    EXPECT_EQ(*holdout::NamedField::Number(*client.director(), "isWin"), 1);
    EXPECT_TRUE(client.world().FindGameObjectsWithTag("Zombies").empty());
}

}  // namespace twodeviceplay
