/*
 * Checks the ray, point and circle queries of PhysicsWorld, first on layouts whose answers can be
 * worked out by hand and then against each other on random ones. Several tests share Row, a fixed
 * line of boxes with a circle at the origin. Moves and layer changes are followed by a frame or by
 * SyncTransforms before the next query, since that is what brings them into the physics world.
 */
#include "platform/physics/PolygonCollider2D.h"
#include "tests/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

using physicstest::PhysicsFixture;

namespace {

// Keeps the order of the hits, so comparing the names checks the sorting too. A hit whose collider
// is no longer there becomes "gone" instead of being dereferenced.
std::vector<std::string> Names(const std::vector<physics::RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.collider ? h.collider->gameObject().name() : "gone");
    return out;
}

/// Three boxes along +x and a circle on another layer around the origin.
struct Row : PhysicsFixture {
    Row() : PhysicsFixture(R"({"layers": ["Default", "ZombiesHitBox"]})") {
        // Created out of distance order: a query that answered in creation order would give Far,
        // Near, Mid and fail.
        for (auto [name, x] : {std::pair{"Far", 500.0f}, std::pair{"Near", 100.0f}, std::pair{"Mid", 300.0f}}) {
            // A box 40 wide reaches 20 to each side, so the near faces lie at x = 80, 280 and 480.
            // Layer 1 is the index of "ZombiesHitBox" in the list above.
            Box(name, {x, 0}, {40, 40}).setLayer(1);
        }
        Circle("Self", {0, 0}, 25);
        // No frame has run yet, and some tests query straight away.
        physics->SyncTransforms();
    }
};

}  // namespace

TEST(Raycast, ListsEveryColliderAlongTheRayNearestFirst) {
    Row f;
    const auto hits = f.physics->RaycastAll({0, 0}, {1, 0}, 600);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Self", "Near", "Mid", "Far"}));
    EXPECT_FLOAT_EQ(hits[0].distance, 0);  // the ray starts inside "Self"
    EXPECT_NEAR(hits[1].distance, 80, 1e-3);
    EXPECT_NEAR(hits[1].point.x, 80, 1e-3);
    // The normal points out of the face that was hit, back towards the start of the ray.
    EXPECT_NEAR(hits[1].normal.x, -1, 1e-5);
    // The fraction is the distance over the length of the ray, 80 of 600.
    EXPECT_NEAR(hits[1].fraction, 80.0 / 600, 1e-5);
    EXPECT_NEAR(hits[3].distance, 480, 1e-3);
}

TEST(Raycast, MaskLengthAndDirectionSelectTheHits) {
    Row f;
    const std::uint32_t boxes = f.physics->LayerMask({"ZombiesHitBox"});
    struct Case {
        engine::Vector2 origin, direction;
        float distance;
        std::uint32_t mask;
        std::vector<std::string> names;
    };
    // Mid's face at 280 is within a reach of 300, Far's at 480 is not. A ray of 100 from Mid's
    // centre ends at 400, short of Far. At y = 100 the ray passes above boxes that end at y = 20,
    // and a zero direction hits nothing.
    const Case cases[] = {
        {{0, 0}, {2, 0}, 600, boxes, {"Near", "Mid", "Far"}},
        {{0, 0}, {1, 0}, 300, boxes, {"Near", "Mid"}},
        {{0, 0}, {1, 0}, 600, f.physics->LayerMask({"Default"}), {"Self"}},
        {{0, 0}, {-1, 0}, 600, physics::PhysicsWorld::kAllLayers, {"Self"}},
        {{300, 0}, {1, 0}, 100, boxes, {"Mid"}},
        {{0, 100}, {1, 0}, 1000, boxes, {}},
        {{0, 0}, {0, 0}, 600, boxes, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(f.physics->RaycastAll(c.origin, c.direction, c.distance, c.mask)), c.names)
            << c.origin.x << "," << c.origin.y << " dir " << c.direction.x << " len " << c.distance;
    }
    auto nearest = f.physics->Raycast({0, 0}, {1, 0}, 600, boxes);
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(nearest->collider->gameObject().name(), "Near");
}

TEST(Raycast, FollowsCollidersMovedByCodeAfterAStep) {
    Row f;
    // Near then covers y = 180 to 220, clear of the ray along y = 0.
    PhysicsFixture::MoveTo(*f.world->Find("Near"), {100, 200});
    f.Frames(1);
    EXPECT_EQ(Names(f.physics->RaycastAll({0, 0}, {1, 0}, 600, f.physics->LayerMask({"ZombiesHitBox"}))),
              (std::vector<std::string>{"Mid", "Far"}));
}

TEST(Raycast, ColliderThatChangesLayerIsFoundUnderItsNewLayerOnly) {
    // Queries look only where colliders of their mask's layers are kept: a collider that changes
    // layer without moving must be found under the new one and no longer under the old.
    Row f;
    const std::uint32_t boxes = f.physics->LayerMask({"ZombiesHitBox"});
    const std::uint32_t ground = f.physics->LayerMask({"Default"});
    using List = std::vector<std::string>;
    // The circle spans x = 80 to 320 and so reaches both Near and Mid; the mask alone decides
    // which of them is listed.
    auto circleNames = [&](std::uint32_t mask) {
        List names;
        for (auto* c : f.physics->OverlapCircleAll({200, 0}, 120, mask)) names.push_back(c->gameObject().name());
        return names;
    };
    engine::GameObject& mid = *f.world->Find("Mid");
    mid.setLayer(0);
    f.Frames(1);
    EXPECT_EQ(Names(f.physics->RaycastAll({0, 0}, {1, 0}, 600, boxes)), (List{"Near", "Far"}));
    EXPECT_EQ(Names(f.physics->RaycastAll({0, 0}, {1, 0}, 600, ground)), (List{"Self", "Mid"}));
    // The limit of 5 lies above the two expected hits, so it does not cut the count short.
    EXPECT_EQ(f.physics->CountRayHits({0, 0}, {1, 0}, 600, ground, 5), 2u);
    EXPECT_EQ(f.physics->CountRayHits({0, 0}, {1, 0}, 600, boxes, 5), 2u);
    // The point is inside Mid, which covers x = 280 to 320 and y = -20 to 20.
    EXPECT_EQ(f.physics->OverlapPoint({310, 15}, boxes), nullptr);
    EXPECT_EQ(f.physics->OverlapPoint({310, 15}, ground), mid.GetComponent<physics::Collider2D>());
    EXPECT_EQ(circleNames(ground), (List{"Mid"}));
    EXPECT_EQ(circleNames(boxes), (List{"Near"}));

    mid.setLayer(40);  // no layer at all: no mask selects it
    f.Frames(1);
    EXPECT_EQ(Names(f.physics->RaycastAll({0, 0}, {1, 0}, 600)), (List{"Self", "Near", "Far"}));
    EXPECT_EQ(f.physics->OverlapPoint({310, 15}), nullptr);

    mid.setLayer(1);
    f.Frames(1);
    EXPECT_EQ(Names(f.physics->RaycastAll({0, 0}, {1, 0}, 600, boxes)), (List{"Near", "Mid", "Far"}));
    EXPECT_EQ(circleNames(boxes), (List{"Near", "Mid"}));
}

TEST(Overlap, PointAndCircleFindTheCollidersThere) {
    Row f;
    EXPECT_EQ(f.physics->OverlapPoint({310, 15})->gameObject().name(), "Mid");
    // The gap between Near, which ends at 120, and Mid, which starts at 280.
    EXPECT_EQ(f.physics->OverlapPoint({200, 0}), nullptr);
    std::vector<std::string> names;
    // A radius of 90 spans x = 110 to 290, just enough to overlap both boxes by 10.
    for (auto* c : f.physics->OverlapCircleAll({200, 0}, 90)) names.push_back(c->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Mid"}));
}

TEST(Overlap, PolygonAndRotationShapeTheCollider) {
    PhysicsFixture f;
    auto& o = f.world->CreateObject("Wedge");
    auto& poly = o.AddComponent<physics::PolygonCollider2D>();
    poly.points = {{0, 0}, {100, 0}, {0, 100}, {20, 20}};  // the inner point is dropped by the hull
    o.transform().setPosition({1000, 0, 0});
    o.transform().setRotation(engine::Quaternion::EulerZ(90));  // (100, 0) turns to (0, 100)
    f.physics->SyncTransforms();
    // The turn takes (x, y) to (-y, x), so the corners are (1000, 0), (1000, 100) and (900, 0).
    // This point is (10, 10) in the collider's own space.
    EXPECT_NE(f.physics->OverlapPoint({990, 10}), nullptr);
    // Without the rotation this point would be inside.
    EXPECT_EQ(f.physics->OverlapPoint({1010, 10}), nullptr);
    // In the collider's own space this is (70, 60), and 70 + 60 exceeds the 100 of the diagonal.
    EXPECT_EQ(f.physics->OverlapPoint({940, 70}), nullptr);  // beyond the diagonal
}

TEST(Raycast, CountingStopsAtTheLimitAndAgreesWithTheFullQuery) {
    // Layouts from sparse to a crowd piled on one spot, with boxes among the circles and one
    // collider large enough to be filed apart from the grid's cells.
    struct Layout {
        const char* what;
        int circles;
        float spread;
        bool big;
    };
    const Layout layouts[] = {{"empty", 0, 0, false},     {"sparse", 12, 900, false}, {"crowd", 60, 120, false},
                              {"pile", 40, 8, false},     {"with a floor", 30, 400, true}};
    for (const Layout& l : layouts) {
        PhysicsFixture f;
        // Seeded anew for each layout, so one layout's draws do not depend on those before it.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(-l.spread, l.spread);
        for (int i = 0; i < l.circles; ++i) {
            // Indices 3, 7, 11 and so on become boxes, a quarter of the shapes.
            if (i % 4 == 3) {
                f.Box("B" + std::to_string(i), {at(rng), at(rng) * 0.3f}, {30, 20});
            } else {
                f.Circle("C" + std::to_string(i), {at(rng), at(rng) * 0.3f}, 20);
            }
        }
        if (l.big) f.Box("Floor", {0, -300}, {8000, 40});
        f.Frames(1);
        std::uniform_real_distribution<float> angle(0, 6.2831853f), length(0, 700);
        std::vector<physics::RaycastHit2D> reused;
        for (int ray = 0; ray < 200; ++ray) {
            const engine::Vector2 origin{at(rng), at(rng) * 0.3f};
            const float a = angle(rng);
            const engine::Vector2 dir{std::cos(a), std::sin(a)};
            // Rays 0, 10, 20 and so on have no end, which covers the unbounded reach as well as
            // finite ones.
            const float reach = ray % 10 == 0 ? physics::PhysicsWorld::kInfinity : length(rng);
            const auto all = f.physics->RaycastAll(origin, dir, reach);
            // With five hits on the ray the counts must be 0, 1, 2, 3 and 5.
            for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, SIZE_MAX}) {
                EXPECT_EQ(f.physics->CountRayHits(origin, dir, reach, physics::PhysicsWorld::kAllLayers, limit),
                          std::min(all.size(), limit))
                    << l.what << ", ray " << ray << ", limit " << limit;
            }
            // The vector still holds the previous ray's hits, so the query must replace them, not
            // append to them.
            f.physics->RaycastAll(origin, dir, reach, physics::PhysicsWorld::kAllLayers, reused);
            ASSERT_EQ(reused.size(), all.size()) << l.what << ", ray " << ray;
            for (std::size_t i = 0; i < all.size(); ++i) {
                // Circles piled around the origin of a ray can tie at the same distance, and their
                // order must still agree between the two forms.
                EXPECT_EQ(reused[i].collider.get(), all[i].collider.get()) << l.what << ", the same order";
                EXPECT_EQ(reused[i].distance, all[i].distance);
            }
            const auto nearest = f.physics->Raycast(origin, dir, reach);
            // Stops the test here on a mismatch, because front() below needs a hit in the full
            // list.
            ASSERT_EQ(nearest.has_value(), !all.empty());
            if (nearest) {
                EXPECT_EQ(nearest->collider.get(), all.front().collider.get());
            }
        }
    }
}
