// What the client's placements and the other hero's shots do in the first level, with the shipped
// templates.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "twodevice/IDScr.h"
#include "twodevice/MessageReceiver.h"
#include "twodevice/PeerGuard.h"

#include <gtest/gtest.h>

namespace twodevicelevel {
namespace {

using holdout::MessageReceiver;

// Feeds raw message bytes to MessageReceiver::Apply in one running Game_level and checks what they
// build, fire or leave alone. No link is needed: ServerLevel sets the role flags on GeneralScr
// itself, and the role decides which messages are taken. The first byte is the kind of message. A
// hero message (3 to the server, 1 to the client) goes first, because placements and shots act for
// the other device's hero. PeerGuard carries the refusal counts and is shared by the calls of a
// test.
struct ServerLevel {
    explicit ServerLevel(bool server = true) : game("Game_level") {
        game.Frames(2);
        general = world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>();
        general->isMultiplayer = true;
        general->isServer = server;
    }
    engine::World& world() { return game.world(); }
    int Count(const char* name) { return world().CountObjectsNamed(name); }
    gametest::GameFixture game;
    holdout::GeneralScr* general = nullptr;
};

TEST(TwoDeviceLevel, APlacementBuildsTheBarricadeOnTheGroundWithItsIdentifier) {
    ServerLevel level;
    // The level may hold barricades of this name from the start, so the test compares against this
    // count.
    const int before = level.Count("Barricade1(Clone)");
    holdout::PeerGuard guard;
    auto apply = [&](const holdout::MessageReceiver::Bytes& m) { return MessageReceiver::Apply(*level.general, m, guard); };
    // Offsets are two bytes each, low byte first: 0x20, 0x0E is 0x0E20 = 3616 and 0x20, 0x07 is
    // 0x0720 = 1824.
    EXPECT_FALSE(apply({4, 1, 0x20, 0x0E, 0x20, 0x07})) << "no hero of the client to build beside";
    ASSERT_TRUE(apply({3, 0x00, 0x0E, 0x00, 0x07, 1, 0}));  // the client's hero at offsets 3584, 1792
    ASSERT_TRUE(apply({4, 1, 0x20, 0x0E, 0x20, 0x07}));     // offsets 3616, 1824
    level.game.Frames(1);
    ASSERT_EQ(level.Count("Barricade1(Clone)"), before + 1);
    engine::GameObject* built = nullptr;
    for (engine::GameObject* o : level.world().FindGameObjectsWithTag("Items")) {
        if (o->name() == "Barricade1(Clone)") built = o;
    }
    ASSERT_NE(built, nullptr);
    const engine::Vector2 c = level.general->CenterXY;
    // The offsets in the message count from CenterXY, not from the world's origin.
    EXPECT_EQ(built->transform().position(), (engine::Vector3{c.x + 3616, c.y + 1824, 0}));
    EXPECT_NE(built->GetComponent<holdout::IDScr>()->ID, 0);
    EXPECT_EQ(level.Count("Puff(Clone)"), 1);

    // A barricade the hero does not have, one on the spot just built, one far from the client's
    // hero: none is built; nor a second one within the second.
    level.game.Frames(1);  // the level lists the new barricade
    EXPECT_FALSE(apply({4, 3, 0x20, 0x0E, 0x20, 0x07}));
    EXPECT_FALSE(apply({4, 255, 0x20, 0x0E, 0x20, 0x07}));
    // 0x0E30 = 3632, just 16 units beside the barricade at 3616.
    EXPECT_FALSE(apply({4, 1, 0x30, 0x0E, 0x20, 0x07})) << "the spot is taken";
    // 0x0100 = 256, which is 3328 units left of the hero at 3584.
    EXPECT_FALSE(apply({4, 1, 0x00, 0x01, 0x20, 0x07})) << "far from the hero";
    // 0x0EC8 = 3784, 200 units right of the hero. The same bytes are accepted below once a second
    // has passed, so time alone refuses them here.
    EXPECT_FALSE(apply({4, 1, 0xC8, 0x0E, 0x20, 0x07})) << "within the second";
    level.game.Frames(1);
    EXPECT_EQ(level.Count("Barricade1(Clone)") + level.Count("Barricade2(Clone)"), before + 1);
    const double then = level.world().clock().time();
    while (level.world().clock().time() - then < 1.0) level.game.Frames(1);  // a second later
    EXPECT_TRUE(apply({4, 1, 0xC8, 0x0E, 0x20, 0x07}));
    // Six placements were refused in this test; the check asks that at least four were counted.
    EXPECT_GE(guard.count("placement"), 4u);
}

TEST(TwoDeviceLevel, AFloodOfPlacementsBuildsOneASecond) {
    ServerLevel level;
    holdout::PeerGuard guard;
    ASSERT_TRUE(MessageReceiver::Apply(*level.general, {3, 0x00, 0x0E, 0x00, 0x07, 1, 0}, guard));
    const int before = level.world().FindGameObjectsWithTag("Items").size();
    // 20 000 placements, each beside the client's hero: the link hands them over sixteen a frame.
    int sent = 0;
    for (int frame = 0; frame < 20000 / 16; ++frame) {
        for (int i = 0; i < 16; ++i, ++sent) {
            // The low byte runs through 0x40, 0x50 up to 0xB0, giving offsets 3392 to 3504: eight
            // spots, 192 to 80 units left of the hero at 3584.
            const auto x = static_cast<std::uint8_t>(0x40 + (sent % 8) * 0x10);
            MessageReceiver::Apply(*level.general, {4, 1, x, 0x0D, 0x20, 0x07}, guard);
        }
        level.game.Frames(1);
    }
    const int built = static_cast<int>(level.world().FindGameObjectsWithTag("Items").size()) - before;
    // 20000 / 16 = 1250 frames; at 60 a second that is 20 whole seconds, plus one for the
    // placement at the start: 21.
    const int seconds = 20000 / 16 / 60 + 1;
    EXPECT_GE(built, 1);
    EXPECT_LE(built, seconds) << "at most one a second";
    // A placement either builds or is counted as refused, so the two numbers add up to all that
    // were sent.
    EXPECT_EQ(guard.count("placement"), static_cast<std::size_t>(sent - built));
}

TEST(TwoDeviceLevel, AShotFiresFromTheServersHeroCopyOnTheClient) {
    // false makes this device the client, the side that takes shots from the server.
    ServerLevel level(false);
    ASSERT_TRUE(MessageReceiver::Apply(*level.general, {1, 0x00, 0x0E, 0x00, 0x07, 1, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_NE(level.general->HeroB.get(), nullptr);
    const int bullets = level.Count("Bullet(Clone)");
    EXPECT_TRUE(MessageReceiver::Apply(*level.general, {2, 3, 0, 0}));  // weapon 3: three bullets
    EXPECT_EQ(level.Count("Bullet(Clone)"), bullets + 3);
    EXPECT_TRUE(MessageReceiver::Apply(*level.general, {2, 1, 45, 0}));
    EXPECT_EQ(level.Count("Bullet(Clone)"), bullets + 4);
    // Weapons 7 and 0 are refused, and the bullet count below stays as it was.
    EXPECT_FALSE(MessageReceiver::Apply(*level.general, {2, 7, 0, 0}));
    EXPECT_FALSE(MessageReceiver::Apply(*level.general, {2, 0, 0, 0}));
    EXPECT_EQ(level.Count("Bullet(Clone)"), bullets + 4);
}

TEST(TwoDeviceLevel, ACientSendsNoShotsWaveStatusOrScenes) {
    ServerLevel level;
    holdout::PeerGuard guard;
    ASSERT_TRUE(MessageReceiver::Apply(*level.general, {3, 0x00, 0x0E, 0x00, 0x07, 1, 0}, guard));
    const int bullets = level.Count("Bullet(Clone)");
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(MessageReceiver::Apply(*level.general, {2, 3, 0, 0}, guard));
        EXPECT_FALSE(MessageReceiver::Apply(*level.general, {5, 0, 0, 0, 9, 0, 0, 1}, guard));
        EXPECT_FALSE(MessageReceiver::Apply(*level.general, {6, 0}, guard));
    }
    // Gives a wrongly accepted scene change time to take effect before the scene name is read.
    level.game.Frames(2);
    EXPECT_EQ(level.Count("Bullet(Clone)"), bullets);
    EXPECT_EQ(level.world().activeSceneName(), "Game_level");
    // 100 rounds of three messages, all refused for the sender's role.
    EXPECT_EQ(guard.count("role"), 300u) << "each one counted";
}

}  // namespace
}  // namespace twodevicelevel
