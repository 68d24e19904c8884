/*
 * Compares CrowdIndex with a plain walk of the same list, which serves as the reference answer.
 * Both helpers apply the same exact distance test to the objects' present positions, so a
 * difference can only come from which entries the index offers and in what order. The first test
 * does this over crowds of different shapes after small moves; the second shows when Refresh files
 * the list anew, which depends on the frame number and the list's length.
 */
#include "zombies/CrowdIndex.h"

#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using holdout::CrowdIndex;
using List = std::vector<engine::Ref<engine::GameObject>>;

/// The index of the first entry of the list within `reach` of `at` (none: the list's length),
/// as a walk of the whole list finds it.
std::size_t FirstByWalk(const List& list, engine::Vector3 at, float reach) {
    // Distance is taken in x and y only, and the comparison is strict, so a reach of 0 finds
    // nothing, not even an object exactly at `at`.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::GameObject* o = list[i].get();
        if (o == nullptr) continue;
        const engine::Vector3 d = o->transform().position() - at;
        if (d.x * d.x + d.y * d.y < reach * reach) return i;
    }
    return list.size();
}

std::size_t FirstByIndex(const CrowdIndex& index, const List& list, engine::Vector3 at, float reach) {
    std::size_t found = list.size();
    // The index only proposes entries. Returning false asks for the next one and true ends the
    // search, so the exact test must be made here, against where the object stands now and not
    // where it was filed.
    index.FirstNear(at, reach, [&](std::size_t i) {
        const engine::GameObject* o = list[i].get();
        if (o == nullptr) return false;
        const engine::Vector3 d = o->transform().position() - at;
        if (d.x * d.x + d.y * d.y >= reach * reach) return false;
        found = i;
        return true;
    });
    return found;
}

}  // namespace

TEST(CrowdIndex, FindsTheFirstNeighbourInListOrderAsAWalkOfTheListDoes) {
    struct Layout {
        const char* what;
        int count;
        float spreadX, spreadY;
    };
    // The shapes load the index differently: one wide and flat, one with everything within a few
    // units, one stretched along x, and lists with one entry or none.
    const Layout layouts[] = {{"one", 1, 10, 10},           {"a field", 300, 4000, 230},
                              {"a pile", 200, 15, 15},      {"a line far out", 80, 90000, 1},
                              {"empty", 0, 1, 1}};
    for (const Layout& l : layouts) {
        engine::World world(std::make_shared<engine::Registry>(), engine::DataFiles{});
        // The seed is fixed, so a failing query can be repeated.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> x(-l.spreadX, l.spreadX), y(-l.spreadY, l.spreadY);
        List list;
        for (int i = 0; i < l.count; ++i) {
            engine::GameObject& o = world.CreateObject("z" + std::to_string(i));
            o.transform().setPosition({x(rng), y(rng), 0});
            list.emplace_back(&o);
        }
        // Destroyed before the index is filled, so both Refresh and the lookups meet an entry
        // whose reference is null.
        if (l.count > 3) world.Destroy(list[2].get());  // an entry that reads nothing
        CrowdIndex index;
        index.Refresh(list, 1);
        // Moves within a frame stay inside the margin the index looks past its reach.
        std::uniform_real_distribution<float> step(-CrowdIndex::kMargin / 2, CrowdIndex::kMargin / 2);
        // The index is not refreshed after these moves. Each axis changes by at most half of
        // kMargin, so even a diagonal move is about 0.71 of kMargin long and stays within it.
        for (auto& ref : list) {
            if (engine::GameObject* o = ref.get()) o->transform().setPosition(o->transform().position() + engine::Vector3{step(rng), step(rng), 0});
        }
        for (int q = 0; q < 300; ++q) {
            const engine::Vector3 at{x(rng), y(rng), 0};
            // The ends of the range are special: 0 matches nothing, and 1e6 spans the widest
            // layout, 180000 units across, so the first live entry must be the answer.
            for (float reach : {0.0f, 5.0f, 30.0f, 200.0f, 1e6f}) {
                EXPECT_EQ(FirstByIndex(index, list, at, reach), FirstByWalk(list, at, reach))
                    << l.what << ", query " << q << ", reach " << reach;
            }
        }
    }
}

TEST(CrowdIndex, FilesAListOnceAFrameAndAgainWhenItChanges) {
    engine::World world(std::make_shared<engine::Registry>(), engine::DataFiles{});
    List list;
    engine::GameObject& a = world.CreateObject("a");
    engine::GameObject& b = world.CreateObject("b");
    b.transform().setPosition({1000, 0, 0});
    list.emplace_back(&a);
    list.emplace_back(&b);
    CrowdIndex index;
    index.Refresh(list, 1);
    a.transform().setPosition({1000, 0, 0});  // far beyond a frame's walk
    // Same frame number and same length, so this call leaves `a` filed near the origin. The search
    // at x = 1000 therefore meets only `b`, index 1, although `a` stands there too.
    index.Refresh(list, 1);
    EXPECT_EQ(FirstByIndex(index, list, {1000, 0, 0}, 10), 1u) << "filed where it stood at the frame's first look";
    index.Refresh(list, 2);
    EXPECT_EQ(FirstByIndex(index, list, {1000, 0, 0}, 10), 0u) << "a new frame files it anew";
    engine::GameObject& c = world.CreateObject("c");
    c.transform().setPosition({-1000, 0, 0});
    list.emplace_back(&c);
    // The frame number is still 2; only the length, now 3 instead of 2, makes the index take in
    // `c`.
    index.Refresh(list, 2);
    EXPECT_EQ(FirstByIndex(index, list, {-1000, 0, 0}, 10), 2u) << "a longer list is filed again";
}
