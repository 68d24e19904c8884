/*
 * Covers two effects in a small physics world: an ice crust that grows on its parent and breaks
 * into shards, and a thrown drop that falls below a floor line and disappears. State is set up
 * through the components' public calls, frames are run by hand, and the resulting transforms,
 * velocities and painter entries are read back. Objects that may vanish are held through
 * engine::Ref, which tests false once its object is destroyed. The drop's throw is random, so its
 * tests check ranges and signs instead of exact values.
 */
#include "effects/IceScr.h"
#include "defences/PoletScr.h"
#include "effects/PaintTest.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>

namespace holdout {
namespace {

/// A world with physics (default gravity) and the two effects registered, on a 1/60 s frame.
struct EffectsWorld {
    EffectsWorld() {
        // The types are registered before the world is built on the registry, and the physics
        // world is installed into the finished world.
        auto registry = std::make_shared<engine::Registry>();
        physics::RegisterPhysics(*registry);
        IceScr::Register(*registry);
        PoletScr::Register(*registry);
        world = std::make_unique<engine::World>(registry, engine::DataFiles{}, 3);
        world->clock().setFixedDeltaTime(1.0f / 60);
        physics::PhysicsWorld::Install(*world);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame();
    }
    std::unique_ptr<engine::World> world;
};

TEST(IceScr, GrowsForThirtyFramesAndShattersBesideItself) {
    EffectsWorld w;
    // The template is served from the world's in-memory files, so Get("Shards") below finds it by
    // name without anything on disk.
    w.world->files().Put("templates/Shards.json", R"({"name": "Shards"})");
    engine::GameObject& hero = w.world->CreateObject("Hero");
    hero.transform().setPosition({100, 50, 0});
    engine::GameObject& crust = w.world->CreateObject("Crust", &hero.transform());
    crust.transform().setLocalPosition({0, 20, 0});
    // The odd z scale of 3 shows that the ice changes x and y and leaves z as it was.
    crust.transform().setLocalScale({1, 1, 3});
    auto& ice = crust.AddComponent<IceScr>();
    ice.IceCrashObj = engine::TemplateRef{w.world->templates().Get("Shards")};

    ice.IceStart();
    EXPECT_FLOAT_EQ(crust.transform().localScale().x, IceScr::kStartScale);
    EXPECT_FLOAT_EQ(crust.transform().localScale().z, 3);
    float last = crust.transform().localScale().x;
    int grown = 0;
    // Forty frames run past the thirty of growth, so the count also proves that the growth stops.
    // A frame counts when x really rose.
    for (int i = 0; i < 40; ++i) {
        w.Frames(1);
        const float x = crust.transform().localScale().x;
        if (x > last) ++grown;
        last = x;
    }
    EXPECT_NEAR(grown, 30, 1);
    // The last step may end up to one growth step away from full scale, hence a tolerance of
    // kGrowth.
    EXPECT_NEAR(last, IceScr::kFullScale, IceScr::kGrowth);
    EXPECT_FLOAT_EQ(crust.transform().localScale().y, last);

    ice.IceEnd();
    EXPECT_FALSE(ice.isIce);
    EXPECT_FALSE(crust.activeSelf());
    engine::GameObject* shards = ice.CreatedIceCrashObj.get();
    ASSERT_NE(shards, nullptr);
    // The shards hang on the crust's parent, because the crust itself is switched off and would
    // hide its own children.
    EXPECT_EQ(shards->transform().parent(), &hero.transform());
    // The hero's height 50 plus the crust's local offset 20 gives 70.
    EXPECT_NEAR(shards->transform().position().y, 70, 1e-4);
}

/// A falling drop with a rigid body, handed over as a bullet does it.
PoletScr& Drop(EffectsWorld& w, float y, std::int32_t side, float floorY) {
    engine::GameObject& o = w.world->CreateObject("Drop");
    o.transform().setPosition({0, y, 0});
    o.AddComponent<physics::Rigidbody2D>();
    auto& drop = o.AddComponent<PoletScr>();
    drop.SetDrop({}, floorY, side, {});
    return drop;
}

TEST(PoletScr, IsThrownUpToItsSideAndGoneOnceBelowTheFloor) {
    for (const std::int32_t side : {1, -1}) {
        EffectsWorld w;
        PoletScr& drop = Drop(w, 0, side, -50);
        // The drop destroys itself, so the loop below watches this Ref; the plain reference must
        // not be used after that.
        const engine::Ref<engine::GameObject> o = &drop.gameObject();
        auto* body = o->GetComponent<physics::Rigidbody2D>();
        w.Frames(2);
        // 100 x [side x 150, 200) sideways and 10000 up, on a 1 kg body for one step.
        EXPECT_GT(body->velocity.y, 0);
        // With side 1 the draw starts at 150, so the push is to the right. With side -1 it may
        // have either sign, so nothing is asserted for it here.
        if (side == 1) {
            EXPECT_GE(body->velocity.x, 0);
        }
        int frames = 0;
        while (o && frames < 600) {
            w.Frames(1);
            ++frames;
        }
        EXPECT_FALSE(o) << "lands within 10 s";
    }
}

TEST(PoletScr, LeavesItsStainWithTheFloorPainterWhereItLands) {
    EffectsWorld w;
    engine::GameObject& floor = w.world->CreateObject("BloodFloor");
    floor.AddComponent<ui::RectTransform>().setSizeDelta({2000, 400});
    floor.transform().setPosition({0, -50, 0});
    auto& painter = floor.AddComponent<PaintTest>();
    // The painter gets a frame of its own before the drop exists.
    w.Frames(1);
    // 4 x 2 pixels of four bytes each make the 32 bytes.
    engine::AssetRef<ui::Sprite> stain{"Stain", ui::Sprite::FromPixels("Stain", 4, 2, std::vector<std::uint8_t>(32, 255))};
    PoletScr& drop = Drop(w, 0, 1, -50);
    // This second call replaces the values given inside Drop before a frame has run, adding the
    // stain and the floor that will receive it.
    drop.SetDrop(stain, -50, 1, &floor);
    const engine::Ref<engine::GameObject> o = &drop.gameObject();
    for (int frames = 0; o && frames < 600; ++frames) w.Frames(1);
    ASSERT_FALSE(o);
    ASSERT_EQ(painter.DrawsList().size(), 1u);
    const DrawnObject& d = painter.DrawsList().front();
    ASSERT_NE(d.TextureToDraw, nullptr);
    EXPECT_EQ(d.TextureToDraw->name(), "Stain") << "its stain, given a shape of its own";
    EXPECT_LT(d.PositionToDraw.y, -50) << "just below the floor line";
    EXPECT_GT(d.PositionToDraw.x, 0) << "thrown to its side";
}

TEST(PoletScr, ASideOfMinusOneDrawsFromTheWholeRange) {
    // r is drawn from [-150, 200): the push to the left and to the right both come up.
    bool left = false, right = false;
    // Around 150 of 350 equal parts of the range lie left of zero, so a few seeds normally show
    // both signs. The fixed seeds make the outcome repeatable, and the loop ends as soon as both
    // are seen.
    for (int seed = 0; seed < 40 && !(left && right); ++seed) {
        EffectsWorld w;
        w.world->random().Seed(static_cast<std::uint64_t>(seed));
        // The floor at -1000 keeps the drop alive for the two frames, so the body pointer stays
        // valid when its velocity is read.
        PoletScr& drop = Drop(w, 0, -1, -1000);
        auto* body = drop.gameObject().GetComponent<physics::Rigidbody2D>();
        w.Frames(2);
        left = left || body->velocity.x < 0;
        right = right || body->velocity.x > 0;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
}

}  // namespace
}  // namespace holdout
