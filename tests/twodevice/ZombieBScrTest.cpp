/*
 * Exercises the local copies of the other device's zombies and hero: how they follow their target,
 * how a zombie copy is removed, and which templates a kind selects. The tests set the target
 * directly on the component and step fixed 1/60 s frames, so no message passes over the link.
 * Movement is judged by the position after each frame.
 */
#include "twodevice/ZombieBScr.h"

#include "tests/twodevice/TwoDeviceWorld.h"
#include "twodevice/HeroBScr.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using testing::TwoDeviceWorld;

struct Copies : ::testing::Test {
    TwoDeviceWorld client{false};
    // Spawns at kFarAway, so reaching the target in one frame can only be a jump. The world owns
    // the copy; the reference ends with its object.
    ZombieBScr& NewCopy(const engine::Vector3& target) {
        engine::GameObject& o = client.world->Instantiate(*client.world->templates().Get("ZCopy"), ZombieBScr::kFarAway, {});
        auto* copy = o.GetComponent<ZombieBScr>();
        copy->target = target;
        return *copy;
    }
};

TEST_F(Copies, ANewCopyJumpsDuringItsFirstSecondThenGlidesWhenNear) {
    ZombieBScr& copy = NewCopy({100, 0, 0});
    client.Frames(1);
    EXPECT_EQ(copy.transform().position(), (engine::Vector3{100, 0, 0}));
    copy.target = {110, 0, 0};  // near, but smoothing has not begun
    client.Frames(1);
    EXPECT_EQ(copy.transform().position().x, 110);
    // With the two frames already run, these 60 take the copy past its first second at 1/60 s
    // each.
    client.Frames(60);
    ASSERT_TRUE(copy.smoothing());
    const struct {
        float gap, moved;
    } cases[] = {{40, 10}, {60, 60}};  // a quarter of the gap at 1/60 s; 50 units or more: a jump
    for (const auto& c : cases) {
        const float from = copy.transform().position().x;
        copy.target = {from + c.gap, 0, 0};
        client.Frames(1);
        EXPECT_NEAR(copy.transform().position().x - from, c.moved, 1e-3) << "gap " << c.gap;
        copy.transform().setPosition(copy.target);
    }
}

TEST_F(Copies, SetMigChangesOnlyOnAChange) {
    ZombieBScr& copy = NewCopy({});
    copy.SetMig(true);
    EXPECT_TRUE(copy.Mig);
    copy.SetMig(true);
    EXPECT_TRUE(copy.Mig);
    copy.SetMig(false);
    EXPECT_FALSE(copy.Mig);
}

TEST_F(Copies, RemovalLeavesTheCorpseAndPaysOnce) {
    ZombieBScr& copy = NewCopy({5, 5, 0});
    copy.Cost = 3;
    client.Frames(1);
    // Removal is requested twice, once scheduled and once directly; one corpse, one money object
    // and a single payment of 3 must result.
    copy.Invoke("_Destroy", 0);
    copy._Destroy();
    client.Frames(1);
    EXPECT_EQ(client.Count("Corpse(Clone)"), 1);
    EXPECT_EQ(client.Count("Money(Clone)"), 1);
    EXPECT_EQ(client.general->Money, 3);
    EXPECT_EQ(client.Count("ZCopy(Clone)"), 0);
}

TEST(ZombieBScr, KindsPickTheirCopyAndCorpseTemplates) {
    const struct {
        int kind;
        std::size_t copy, corpse;
    } cases[] = {{1, 0, 1}, {2, 3, 4}, {5, 9, 10}, {6, 15, 16}, {10, 23, 24}, {0, 0, 1}, {12, 0, 1}, {255, 0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZombieBScr::CopyTemplate(c.kind), c.copy) << "kind " << c.kind;
        EXPECT_EQ(ZombieBScr::CorpseTemplate(c.kind), c.corpse) << "kind " << c.kind;
    }
}

TEST(HeroBScr, TheHeroCopyGlidesWithoutAStartDelay) {
    TwoDeviceWorld server(true);
    engine::GameObject& o = server.world->Instantiate(*server.world->templates().Get("HeroCopy"), {0, 0, 0}, {});
    auto* copy = o.GetComponent<HeroBScr>();
    copy->target = {40, 0, 0};
    server.Frames(1);
    EXPECT_NEAR(o.transform().position().x, 10, 1e-3);
    // The copy stands at 10 by now, so the gap is 190, above the 50-unit limit, and it jumps.
    copy->target = {200, 0, 0};
    server.Frames(1);
    EXPECT_EQ(o.transform().position().x, 200);
}

}  // namespace
}  // namespace holdout
