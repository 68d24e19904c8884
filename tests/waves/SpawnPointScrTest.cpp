#include "tests/waves/WavesTestWorld.h"
#include "waves/SpawnPointScr.h"

#include <gtest/gtest.h>

namespace holdout::wavestest {
namespace {

/// Spawn points count frames of the 30 frames per second they were tuned at.
struct SpawnPointTest : ::testing::Test {
    WavesTestWorld w{1.0f / 30};
    int Spawned() const { return w.Count("Zombie(Clone)"); }
    std::vector<engine::GameObject*> Zombies() const { return w.world->FindGameObjectsWithTag("Zombies"); }
};

struct BurstCase {
    std::int32_t interval;
    std::int32_t trying;
    int frames;
    int expected;
};

TEST_F(SpawnPointTest, ReleasesOneZombiePerFrameInTheFirstFramesOfEachPeriod) {
    // The period starts in the first frame; attempts run from the next frame on.
    const BurstCase cases[] = {
        {100, 20, 90, 20},   // the defaults: 20 in the first 3 s ...
        {100, 20, 120, 40},  // ... and 20 more once the next period has begun
        {59, 20, 60, 40},    // 59 / 30 = a period of 1 s
        {29, 1, 45, 44},     // below 30 the period is 0 s: attempts are refilled every frame
    };
    for (const BurstCase& c : cases) {
        WavesTestWorld fresh{1.0f / 30};
        SpawnPointScr& point = fresh.AddSpawnPoint("Spawn", {100, -200, 0});
        point.IntervalFpsToSpawn = c.interval;
        point.TryingInInterval = c.trying;
        point.MaxSpawnObjects = 1000;
        point.MaxDifficul = 1000;
        point.SpawnObjects[0].ChangeCountToSpawn(100);
        fresh.Frames(c.frames);
        EXPECT_EQ(fresh.Count("Zombie(Clone)"), c.expected) << "interval " << c.interval << ", " << c.frames << " frames";
        EXPECT_EQ(point.SpawnObjects[0].CountToSpawn, 100 - c.expected);
        EXPECT_EQ(point.ObjectsBase.size(), static_cast<std::size_t>(c.expected));
    }
}

TEST_F(SpawnPointTest, ZombiesAppearAtThePointWithinTwoHundredUnitsInY) {
    SpawnPointScr& point = w.AddSpawnPoint("Spawn", {100, -200, 0});
    point.SpawnObjects[3].ChangeCountToSpawn(20);
    w.Frames(30);
    ASSERT_EQ(Spawned(), 20);
    for (engine::GameObject* z : Zombies()) {
        const engine::Vector3 at = z->transform().position();
        EXPECT_EQ(at.x, 100);
        EXPECT_GE(at.y, -400);
        EXPECT_LT(at.y, 0);
        EXPECT_EQ(at.y, std::floor(at.y));
        EXPECT_EQ(z->transform().localScale().x, 1);
    }
    EXPECT_EQ(point.SpawnedObject.get(), Zombies().back());
}

TEST_F(SpawnPointTest, NoAttemptWhileTheTaggedObjectsReachTheLimit) {
    SpawnPointScr& point = w.AddSpawnPoint("Spawn");
    point.SpawnObjects[0].ChangeCountToSpawn(100);
    std::vector<engine::GameObject*> others;
    for (int i = 0; i < 50; ++i) {
        others.push_back(&w.world->CreateObject("Other"));
        others.back()->setTag("Zombies");
    }
    w.Frames(200);  // more than two periods
    EXPECT_EQ(Spawned(), 0);
    EXPECT_EQ(point.SpawnObjects[0].CountToSpawn, 100);

    // One place frees up: exactly one zombie takes it.
    w.world->Destroy(others.front());
    w.Frames(100);
    EXPECT_EQ(Spawned(), 1);
    EXPECT_EQ(point.SpawnObjects[0].CountToSpawn, 99);
}

TEST_F(SpawnPointTest, AKindThatDoesNotFitTheBudgetWaitsForADeath) {
    SpawnPointScr& point = w.AddSpawnPoint("Spawn");
    point.MaxDifficul = 10;
    point.SpawnObjects[0].Difficul = 8;
    point.SpawnObjects[1].Difficul = 3;
    point.SpawnObjects[0].ChangeCountToSpawn(1);
    w.Frames(5);
    ASSERT_EQ(Spawned(), 1);
    EXPECT_EQ(point.CurrentDifficul, 8);

    point.SpawnObjects[1].ChangeCountToSpawn(1);
    w.Frames(200);
    EXPECT_EQ(Spawned(), 1);
    EXPECT_EQ(point.SpawnObjects[1].CountToSpawn, 1);
    EXPECT_EQ(point.ZombiesNow, 2);  // one queued, one alive

    w.world->Destroy(Zombies().front());
    w.Frames(100);
    EXPECT_EQ(Spawned(), 1);
    EXPECT_EQ(point.SpawnObjects[1].CountToSpawn, 0);
    EXPECT_EQ(point.CurrentDifficul, 3);
}

TEST_F(SpawnPointTest, SeveralDeathsInOneFrameAreAllDroppedAtTheNextCleanup) {
    SpawnPointScr& point = w.AddSpawnPoint("Spawn");
    point.SpawnObjects[2].Difficul = 2;
    point.SpawnObjects[2].ChangeCountToSpawn(5);
    w.Frames(10);
    ASSERT_EQ(Spawned(), 5);
    EXPECT_EQ(point.CurrentDifficul, 10);
    EXPECT_EQ(point.ZombiesNow, 5);

    const auto zombies = Zombies();
    for (int i = 0; i < 3; ++i) w.world->Destroy(zombies[static_cast<std::size_t>(i)]);
    w.Frames(1);  // counted before the cleanup of this frame ...
    EXPECT_EQ(point.ZombiesNow, 5);
    EXPECT_EQ(point.ObjectsBase.size(), 2u);
    EXPECT_EQ(point.CurrentDifficul, 4);
    w.Frames(1);  // ... and without them at the following one
    EXPECT_EQ(point.ZombiesNow, 2);
}

TEST_F(SpawnPointTest, DrawsOnlyAmongQueuedKindsByWeight) {
    SpawnPointScr& point = w.AddSpawnPoint("Spawn");
    std::vector<SpawnObject> list(4);
    list[0] = SpawnObject({}, 0, 1, 100);  // heavy but not queued
    list[1] = SpawnObject({}, 2, 1, 0);    // queued, never drawn while another weighs more
    list[2] = SpawnObject({}, 1, 7, 5);
    list[3] = SpawnObject({}, 0, 1, 1);
    EXPECT_EQ(SpawnPointScr::CountSpawnObjects(list), 3);
    EXPECT_EQ(SpawnPointScr::CountIndexesSpawnObjects(list), 2);
    for (int i = 0; i < 50; ++i) {
        SpawnObject drawn;
        std::int32_t index = -1;
        point.GetRandomSpawnObject(list, drawn, index);
        EXPECT_EQ(index, 2);
        EXPECT_EQ(drawn.Difficul, 7);
    }
    // Nothing queued: the outputs stay as they were.
    SpawnObject untouched({}, 9, 9, 9);
    std::int32_t index = 42;
    point.GetRandomSpawnObject(std::vector<SpawnObject>(3), untouched, index);
    EXPECT_EQ(index, 42);
    EXPECT_EQ(untouched.CountToSpawn, 9);
}

}  // namespace
}  // namespace holdout::wavestest
