/*
 * Runs a world with real zombies, items and a hero, and compares the bytes it sends with expected
 * ones. Server adds the hero that full states need and helpers that place objects; tests run
 * enough frames to cover a send tick and then take the recorded messages. Identifiers, zombie
 * reach and item health are settled when components start, so a test that needs exact values runs
 * a frame first and sets them afterwards.
 */
#include "twodevice/StateBroadcast.h"

#include "defences/ItemScr.h"
#include "tests/twodevice/TwoDeviceWorld.h"
#include "twodevice/IDScr.h"
#include "twodevice/MessageReceiver.h"
#include "zombies/ZombieScr.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using testing::TwoDeviceWorld;
using Bytes = TwoDeviceWorld::Bytes;

/// A server with its own hero at a world position.
struct Server : TwoDeviceWorld {
    // The hero stands at offset (100, 50) from the centre, which is where the 100 and 50 in the
    // expected bytes come from.
    Server() : TwoDeviceWorld(true) {
        engine::GameObject& hero = world->CreateObject("Hero1Obj");
        hero.transform().setPosition({kCx + 100, kCy + 50, 0});
        general->HeroObj = &hero;
    }
    engine::GameObject& Zombie(float x, float y, std::uint8_t kind = 3) {
        engine::GameObject& z = world->CreateObject("Z");
        z.setTag("Zombies");
        z.AddComponent<IDScr>();
        auto& zombie = z.AddComponent<ZombieScr>();
        zombie.TypeZombie = kind;
        zombie.AttackAnim = "Attack";
        z.transform().setPosition({x, y, 0});
        return z;
    }
    engine::GameObject& Item(float x, float y, float hp) {
        engine::GameObject& i = world->CreateObject("I");
        i.setTag("Items");
        i.AddComponent<IDScr>();
        auto& item = i.AddComponent<ItemScr>();
        item.TypeItem = 4;
        item.Hp = hp;
        i.transform().setPosition({x, y, 0});
        return i;
    }
    // Searches backwards, since other messages such as the wave status can follow the newest full
    // state. TakeSent empties the record, so older messages are lost and a second call sees only
    // what was sent in between. Returns an empty message if no full state was sent.
    Bytes Last() {
        auto all = TakeSent();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (!it->empty() && it->front() == StateBroadcast::kFullState) return *it;
        }
        return {};
    }
};

TEST(StateBroadcast, AnEmptyLevelIsThirteenBytes) {
    Server s;
    s.Frames(7);  // at least one send tick
    // Code 1, x 100 and y 50 in two bytes each, weapon 1, flags 0, then three two-byte counts of
    // zero for zombies, items and deaths.
    EXPECT_EQ(s.Last(), (Bytes{1, 100, 0, 50, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(StateBroadcast, ZombiesAndItemsAreListedWithTheirIdentifiersAndOffsets) {
    Server s;
    engine::GameObject& z = s.Zombie(TwoDeviceWorld::kCx + 255, TwoDeviceWorld::kCy - 10);
    engine::GameObject& item = s.Item(TwoDeviceWorld::kCx + 255, TwoDeviceWorld::kCy + 300.7f, 400);
    s.general->HeroObj->transform().setPosition({TwoDeviceWorld::kCx + 255, TwoDeviceWorld::kCy + 1, 0});
    s.Frames(1);
    // Set after their start, which draws the zombie's reach and fills the item's health.
    auto* zombie = z.GetComponent<ZombieScr>();
    zombie->Dmg = 4;
    zombie->DmgPower = 3;
    zombie->AttackDistance = 52;
    zombie->Cost = 2;
    item.GetComponent<ItemScr>()->Hp = 400;
    s.Frames(6);
    const Bytes m = s.Last();
    // The 13 bytes of an empty state, 13 for the zombie and 8 for the item.
    ASSERT_EQ(m.size(), 13u + 13 + 8);
    const auto zid = z.GetComponent<IDScr>()->ID;
    const auto iid = item.GetComponent<IDScr>()->ID;
    EXPECT_NE(zid, 0);
    EXPECT_NE(iid, zid);
    // Hero and item offsets of 255 go out as 256, bytes 00 01, but the zombie's goes out as FF 00.
    // The zombie's y of -10 is sent as 0xFFF6, and the item's 300.7 is cut to 300, or 0x012C. The
    // health keeps its low byte: 400 - 256 = 144.
    const Bytes expected{1, 0x00, 0x01, 1, 0, 1, 0,  // hero at 255 is guarded to 256
                         1, 0, static_cast<std::uint8_t>(zid), static_cast<std::uint8_t>(zid >> 8), 0xFF, 0x00, 0xF6, 0xFF, 0,
                         4, 3, 52, 2, 3, 0,  // damage, push, reach, reward, kind, look
                         1, 0, static_cast<std::uint8_t>(iid), static_cast<std::uint8_t>(iid >> 8), 4, 0x00, 0x01, 0x2C, 0x01,
                         144,    // health 400 arrives as 144
                         0, 0};  // no deaths
    EXPECT_EQ(m, expected);
}

TEST(StateBroadcast, AFullLevelSendsEveryZombieAndTheClientReadsIt) {
    Server s;
    // More than 255 zombies, so the count needs its second byte.
    for (int i = 0; i < 300; ++i) s.Zombie(TwoDeviceWorld::kCx + static_cast<float>(i), TwoDeviceWorld::kCy + 5);
    for (int i = 0; i < 3; ++i) s.Item(TwoDeviceWorld::kCx + 1, TwoDeviceWorld::kCy + 1, 10);
    s.Frames(7);
    const Bytes m = s.Last();
    ASSERT_EQ(m.size(), 13u + 300 * 13 + 3 * 8);
    // The count follows the 7 bytes of code and hero, low byte first: 44 + 1 * 256 = 300.
    EXPECT_EQ(m[7] | (m[8] << 8), 300);
    EXPECT_EQ(MessageReceiver::LayoutError(m), "");
}

TEST(StateBroadcast, TheServerTellsWhichZombiesDied) {
    Server s;
    engine::GameObject& a = s.Zombie(TwoDeviceWorld::kCx + 10, TwoDeviceWorld::kCy);
    s.Zombie(TwoDeviceWorld::kCx + 20, TwoDeviceWorld::kCy);
    // The zombie must have been started before it is destroyed, as its identifier is drawn then.
    s.Frames(7);
    const auto id = a.GetComponent<IDScr>()->ID;
    s.world->Destroy(&a);
    s.Frames(7);
    const Bytes m = s.Last();
    ASSERT_EQ(m.size(), 13u + 13 + 2);
    // The deaths close the message: a count of 1 and the identifier, both low byte first.
    EXPECT_EQ((Bytes(m.end() - 4, m.end())), (Bytes{1, 0, static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8)}));
    s.Frames(7);
    EXPECT_EQ(s.Last().size(), 13u + 13) << "told once";
}

TEST(StateBroadcast, NothingIsSentOnASingleDeviceOrWithoutAHero) {
    Server s;
    s.general->isMultiplayer = false;
    s.Frames(12);
    EXPECT_TRUE(s.TakeSent().empty());
    s.general->isMultiplayer = true;
    s.general->HeroObj = nullptr;
    s.Frames(12);
    // Other messages may still go out without a hero, so only the absence of full states is
    // checked.
    for (const Bytes& m : s.TakeSent()) EXPECT_NE(m.front(), StateBroadcast::kFullState);
}

TEST(StateBroadcast, TheClientSendsItsHeroAndTheServerItsWaveStatus) {
    TwoDeviceWorld client(false);
    engine::GameObject& hero = client.world->CreateObject("Hero1Obj");
    hero.transform().setPosition({TwoDeviceWorld::kCx + 0x1234, TwoDeviceWorld::kCy + 2, 0});
    client.general->HeroObj = &hero;
    client.Frames(7);
    auto sent = client.TakeSent();
    ASSERT_FALSE(sent.empty());
    // Offset 0x1234 goes out as 34 12, then y 2, weapon 1 and flags 0.
    EXPECT_EQ(sent.back(), (Bytes{3, 0x34, 0x12, 2, 0, 1, 0}));

    Server s;
    s.director->TimeToWave = -3;
    s.director->CurrentWave = 2;
    s.director->KilledZombies = 70000;
    s.director->isWin = true;
    s.Frames(7);
    sent = s.TakeSent();
    ASSERT_FALSE(sent.empty());
    // The time of -3 is raised to 0 and the 70000 kills are held at 65535, FF FF, instead of
    // wrapping to 4464.
    EXPECT_EQ(sent.back(), (Bytes{5, 0, 0, 0, 2, 0xFF, 0xFF, 1}));  // held within the fields
}

TEST(StateBroadcast, IdentifiersCountUpOnTheServerOnlyAndWrap) {
    Server s;
    s.general->ID = 65534;
    engine::GameObject& a = s.Zombie(0, 0);
    engine::GameObject& b = s.Zombie(0, 0);
    engine::GameObject& c = s.Zombie(0, 0);
    s.Frames(1);
    // Identifiers are raised before use and drawn in the order of creation, so 65534 leads to
    // 65535, then 0, then 1.
    EXPECT_EQ(a.GetComponent<IDScr>()->ID, 65535);
    EXPECT_EQ(b.GetComponent<IDScr>()->ID, 0);
    EXPECT_EQ(c.GetComponent<IDScr>()->ID, 1);

    TwoDeviceWorld client(false);
    engine::GameObject& z = client.world->CreateObject("Z");
    z.AddComponent<IDScr>().ID = 42;
    client.Frames(1);
    // A client keeps the identifier a copy was given, because that is how later messages find it.
    EXPECT_EQ(z.GetComponent<IDScr>()->ID, 42);
}

TEST(StateBroadcast, APlacementCarriesTheKindAndGuardedOffsets) {
    const Bytes m = StateBroadcast::Placement(2, {TwoDeviceWorld::kCx + 255, TwoDeviceWorld::kCy + 300.7f, 9},
                                              {TwoDeviceWorld::kCx, TwoDeviceWorld::kCy});
    // The z of 9 is not sent; 255 is guarded to 256 and 300.7 is cut to 300.
    EXPECT_EQ(m, (Bytes{4, 2, 0x00, 0x01, 0x2C, 0x01}));
    EXPECT_EQ(MessageReceiver::LayoutError(m), "");
}

TEST(StateBroadcast, WireIntTruncatesAndHoldsWithin32Bits) {
    EXPECT_EQ(StateBroadcast::WireInt(300.7f), 300);
    EXPECT_EQ(StateBroadcast::WireInt(-10.9f), -10);
    // 2147483520 is 2^31 - 128, the largest float below 2^31. The int maximum has no exact float,
    // and rounding up to 2^31 would overflow the conversion.
    EXPECT_EQ(StateBroadcast::WireInt(1e20f), 2147483520);
    // -2^31 is an exact float, so the lower end reaches the int minimum itself.
    EXPECT_EQ(StateBroadcast::WireInt(-1e20f), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(StateBroadcast::WireInt(std::nanf("")), 0);
}

}  // namespace
}  // namespace holdout
