#include "platform/engine/ScratchPool.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using enginetest::EngineFixture;
using Lines = std::vector<std::string>;

TEST(ScratchPool, NestedLeasesNeverShareAndRoomComesBack) {
    ScratchPool<int> pool;
    const int* outerData = nullptr;
    {
        auto outer = pool.Borrow();
        outer->assign(100, 1);
        outerData = outer->data();
        {
            auto inner = pool.Borrow();
            EXPECT_TRUE(inner->empty());
            inner->push_back(2);
            EXPECT_NE(inner->data(), outer->data());
            EXPECT_EQ(outer->size(), 100u) << "the inner borrower must not touch the outer list";
        }
        EXPECT_EQ(pool.spares(), 1u);
    }
    EXPECT_EQ(pool.spares(), 2u);
    // The last one given back is handed out first, empty but with its room.
    auto again = pool.Borrow();
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 100u);
    EXPECT_EQ(again->data(), outerData);
}

namespace {

/// On its destruction destroys the object named in `next` and makes a new object "made-<name>",
/// as effects that leave something behind do.
class Chain : public Component {
public:
    std::string next;
    void OnDestroy() override {
        world().service<enginetest::Log>()->Add(gameObject().name() + ".OnDestroy");
        if (GameObject* o = world().Find(next)) world().Destroy(o);
        world().CreateObject("made-" + gameObject().name());
    }
};

}  // namespace

TEST(Lifecycle, DestructionHooksThatDestroyAndCreateRunEveryTimeInOrder) {
    // The frame's removal borrows its work lists; hooks inside it destroy and create more. Several
    // rounds, so the lists are reused with whatever room the earlier rounds gave them.
    EngineFixture f;
    for (int round = 0; round < 3; ++round) {
        const std::string r = std::to_string(round);
        GameObject& a = f.world->CreateObject("a" + r);
        GameObject& b = f.world->CreateObject("b" + r);
        GameObject& c = f.world->CreateObject("c" + r, &b.transform());  // goes with b
        GameObject& d = f.world->CreateObject("d" + r);
        a.AddComponent<Chain>().next = "b" + r;
        b.AddComponent<Chain>().next = "d" + r;
        c.AddComponent<Chain>().next = "";
        d.AddComponent<Chain>().next = "a" + r;  // already gone: nothing
        f.Frames(1);
        f.log->Take();
        f.world->Destroy(&a);
        f.Frames(1);
        EXPECT_EQ(f.log->Take(), (Lines{"a" + r + ".OnDestroy", "b" + r + ".OnDestroy", "c" + r + ".OnDestroy",
                                        "d" + r + ".OnDestroy"}))
            << "round " << round;
        for (const char* name : {"a", "b", "c", "d"}) {
            EXPECT_EQ(f.world->CountObjectsNamed(name + r), 0) << name << r;
            EXPECT_EQ(f.world->CountObjectsNamed(std::string("made-") + name + r), 1) << name << r;
        }
        f.Frames(1);
        EXPECT_EQ(f.world->CountObjectsNamed("made-d" + r), 1) << "what the hooks made stays";
    }
}
