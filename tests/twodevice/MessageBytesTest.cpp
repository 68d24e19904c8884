// The bytes of every two-device message for fixed inputs, written out by hand from the wire layout:
// the other device reads exactly these, so any change here is a change of the protocol.
//
// Layout (two-byte values low byte first; offsets are from the general controller's CenterXY,
// truncated toward zero; a guarded offset whose low byte would be 255 is sent one higher):
//   1 full state   hero, zombie count, zombies, item count, items
//                  hero   = x, y (guarded), weapon, flags (bit 0 facing left, 1 shooting, 2 dead)
//                  zombie = id, x, y (not guarded), flags (bit 0 flipped, 1 attacking, 2 hit tint),
//                           damage, push, reach, reward, kind, look (each the low byte)
//                  item   = id, kind, x, y (guarded), health (low byte)
//   2 shot         weapon, angle
//   3 client hero  hero
//   4 placement    barricade, x, y (guarded)
//   5 wave status  time to wave, zombies left, zombies of the wave, wave (each held within 0-255),
//                  kills (held within 0-65535), won
//   6 scene        scene (0 the level list, 1 the first level, 2 the second)
#include "defences/ItemScr.h"
#include "heroes/HeroScr.h"
#include "tests/twodevice/TwoDeviceWorld.h"
#include "twodevice/IDScr.h"
#include "twodevice/StateBroadcast.h"
#include "zombies/ZombieScr.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using testing::TwoDeviceWorld;
using Bytes = TwoDeviceWorld::Bytes;
constexpr float kCx = TwoDeviceWorld::kCx;
constexpr float kCy = TwoDeviceWorld::kCy;

/// Puts the device's own hero at an offset from the reference point.
HeroScr& PlaceHero(TwoDeviceWorld& d, float dx, float dy) {
    engine::GameObject& hero = d.world->CreateObject("Hero1Obj");
    hero.transform().setPosition({kCx + dx, kCy + dy, 0});
    d.general->HeroObj = &hero;
    return hero.AddComponent<HeroScr>();
}

ZombieScr& AddZombie(TwoDeviceWorld& d, std::uint16_t id, float dx, float dy) {
    engine::GameObject& z = d.world->CreateObject("Z");
    z.transform().setPosition({kCx + dx, kCy + dy, 0});
    z.AddComponent<IDScr>().ID = id;
    d.general->FindedZombies.emplace_back(&z);
    return z.AddComponent<ZombieScr>();
}

TEST(MessageBytes, FullState) {
    TwoDeviceWorld s(true);
    HeroScr& hero = PlaceHero(s, 255, -1.5f);
    hero.Weapon = 4;
    hero.IsRight = false;
    hero.isShooting = true;

    ZombieScr& a = AddZombie(s, 0x0102, 300.9f, -10.2f);
    a.isMig = true;
    a.Dmg = 4.9f;
    a.DmgPower = 300;
    a.AttackDistance = 52.5f;
    a.Cost = 258;
    a.TypeZombie = 6;
    a.ScinIndex = 3;
    ZombieScr& b = AddZombie(s, 0xFFFF, 255, 0);
    b.Dmg = -1;
    b.DmgPower = 0;
    b.AttackDistance = 1e20f;
    b.Cost = 1;
    b.TypeZombie = 1;
    b.ScinIndex = 0;
    // Listed by the controller, but no zombie: left out.
    engine::GameObject& stray = s.world->CreateObject("Stray");
    stray.AddComponent<IDScr>().ID = 9;
    s.general->FindedZombies.emplace_back(&stray);

    engine::GameObject& box = s.world->CreateObject("Box");
    box.transform().setPosition({kCx + 255.5f, kCy + 511, 0});
    box.AddComponent<IDScr>().ID = 0x0A0B;
    auto& item = box.AddComponent<ItemScr>();
    item.TypeItem = 4;
    item.Hp = 400.7f;
    s.general->FindedItems.emplace_back(&box);

    const Bytes expected{
        1,
        0x00, 0x01,  // x 255, guarded to 256
        0x00, 0x00,  // y -1 is 0xFFFF, guarded: one higher wraps to 0
        4, 0b011,    // weapon 4, facing left and shooting
        2, 0,        // counts are two bytes, low first
        0x02, 0x01, 0x2C, 0x01, 0xF6, 0xFF,  // id 0x0102 at (300, -10)
        0b100, 4, 44, 52, 2, 6, 3,           // hit tint; damage 4, push 300 & 255, reach 52, reward 258 & 255, kind 6, look 3
        0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,  // id 0xFFFF at (255, 0): zombies are not guarded
        0, 0xFF, 0, 0x80, 1, 1, 0,           // damage -1 is 0xFF; a reach beyond 32 bits is held at 0x7FFFFF80
        1, 0,
        0x0B, 0x0A, 4,  // id 0x0A0B, kind 4
        0x00, 0x01,     // x 255, guarded to 256
        0x00, 0x02,     // y 511 is 0x01FF, guarded to 0x0200
        144,            // health 400 & 255
        0, 0,           // no deaths
    };
    EXPECT_EQ(StateBroadcast::FullState(*s.general), expected);
}

TEST(MessageBytes, ShotAndPlacement) {
    EXPECT_EQ(StateBroadcast::Shot(3, 180), (Bytes{2, 3, 180, 0}));
    EXPECT_EQ(StateBroadcast::Shot(1, 0x0102), (Bytes{2, 1, 0x02, 0x01}));
    EXPECT_EQ(StateBroadcast::Placement(2, {kCx + 255, kCy + 300.7f, 9}, {kCx, kCy}), (Bytes{4, 2, 0x00, 0x01, 0x2C, 0x01}));
    EXPECT_EQ(StateBroadcast::Placement(0, {kCx - 1, kCy - 256, 0}, {kCx, kCy}), (Bytes{4, 0, 0x00, 0x00, 0x00, 0xFF}));
}

TEST(MessageBytes, ClientHero) {
    TwoDeviceWorld c(false);
    HeroScr& hero = PlaceHero(c, 0x1234, 2.9f);
    hero.Weapon = 2;
    hero.isDie = true;
    EXPECT_EQ(StateBroadcast::ClientHero(*c.general), (Bytes{3, 0x34, 0x12, 0x02, 0x00, 2, 0b100}));
}

TEST(MessageBytes, WaveStatus) {
    TwoDeviceWorld s(true);
    GameManagerScr& d = *s.director;
    d.TimeToWave = -3;
    d.SumZombies = 300;
    d.MaxSumZombies = 20;
    d.CurrentWave = 2;
    d.KilledZombies = 0x1234;
    d.isWin = true;
    EXPECT_EQ(StateBroadcast::WaveStatus(*s.general), (Bytes{5, 0, 255, 20, 2, 0x34, 0x12, 1}));
    d.KilledZombies = 70000;
    d.isWin = false;
    EXPECT_EQ(StateBroadcast::WaveStatus(*s.general), (Bytes{5, 0, 255, 20, 2, 0xFF, 0xFF, 0}));
}

TEST(MessageBytes, Scene) {
    TwoDeviceWorld s(true);
    s.general->SendLevelToClient("Game_level3");
    s.general->SendLevelToClient("Levels_level");
    s.general->SendLevelToClient("Game_level");
    EXPECT_EQ(s.TakeSent(), (std::vector<Bytes>{{6, 3}, {6, 0}, {6, 1}}));
}

}  // namespace
}  // namespace holdout
