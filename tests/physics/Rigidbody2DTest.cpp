/*
 * Runs bodies through fixed frames of 1/60 s and compares their motion, contacts and loaded fields
 * with values worked out by hand. Scenes are put into the world's data files as JSON text and
 * loaded by name, which covers both accepted and refused body types. The last test gives colliders
 * values that enclose no area and then repairs one of them while the world runs.
 */
#include "platform/engine/DataError.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using physicstest::PhysicsFixture;

TEST(Rigidbody2D, DynamicBodyFallsUnderGravityAndAForcePushesIt) {
    PhysicsFixture f;
    auto& drop = f.world->CreateObject("Drop");
    auto& rb = drop.AddComponent<physics::Rigidbody2D>();
    rb.mass = 2;
    drop.AddComponent<physics::CircleCollider2D>().radius = 5;
    rb.AddForce({12000, 0});  // over one 1/60 s step at 2 kg: +100 units/s
    f.Frames(60);
    // Box2D integrates the velocity first: after n steps y = -g dt² n (n + 1) / 2.
    const double g = 9.81 * physics::PhysicsWorld::kPixelsPerMeter, dt = 1.0 / 60, n = 60;
    // For 60 steps n (n + 1) / 2 is 1830, and 1830 / 3600 gives a fall of about 0.508 g, slightly
    // more than the 0.5 g of the continuous formula.
    EXPECT_NEAR(drop.transform().position().y, -g * dt * dt * n * (n + 1) / 2, 0.5);
    EXPECT_NEAR(rb.velocity.y, -g * dt * n, 0.05);
    EXPECT_NEAR(rb.velocity.x, 100, 0.01);
    // The speed of 100 holds from the first step on, so one second covers 100 units. A force that
    // went on acting would carry the body much further.
    EXPECT_NEAR(drop.transform().position().x, 100, 0.1);
}

TEST(Rigidbody2D, SolidCollidersStopAFallingBodyAndTriggersLetItThrough) {
    for (const bool groundIsTrigger : {false, true}) {
        PhysicsFixture f;
        f.Box("Ground", {0, -100}, {1000, 40}, groundIsTrigger);  // top at y = -80
        auto& crate = f.Box("Crate", {0, 0}, {40, 40}, false);
        crate.AddComponent<physics::Rigidbody2D>();
        f.Frames(120);
        const auto lines = f.log->Take();
        // Counts exact lines, since the stay lines between enter and exit are in the log as well.
        const auto heard = [&](const char* line) { return std::count(lines.begin(), lines.end(), line); };
        if (groundIsTrigger) {
            EXPECT_LT(crate.transform().position().y, -500);
            EXPECT_EQ(heard("Ground+Crate"), 1);
            EXPECT_EQ(heard("Crate-Ground"), 1);
        } else {
            // The ground's top at -80 plus half the crate's height of 40 gives -60.
            EXPECT_NEAR(crate.transform().position().y, -60, 3);  // resting on the ground
            // Neither collider is a trigger here, so the probes hear nothing although the two
            // touch.
            EXPECT_TRUE(lines.empty());
        }
    }
}

TEST(Rigidbody2D, FieldsLoadFromDataByTheirNames) {
    PhysicsFixture f;
    f.world->files().Put("scenes/Yard.json", R"({"objects": [
      {"name": "Cart", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 3, "gravityScale": 0.5, "linearDamping": 0.1,
         "freezeRotation": true, "velocity": [120, 0]},
        {"type": "CircleCollider2D", "radius": 12, "offset": [1, 2], "isTrigger": true}]},
      {"name": "Wall", "components": [
        {"type": "Rigidbody2D", "bodyType": 2},
        {"type": "BoxCollider2D", "size": [10, 20]},
        {"type": "PolygonCollider2D", "points": [[0, 0], [30, 0], [0, 30]], "offset": [100, 0]}]}]})");
    f.world->LoadSceneNow("Yard");
    auto* cart = f.world->Find("Cart")->GetComponent<physics::Rigidbody2D>();
    // Cart gives its body type by name and Wall by number; both forms must load.
    EXPECT_EQ(cart->bodyType, physics::RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(cart->gravityScale, 0.5f);
    EXPECT_TRUE(cart->freezeRotation);
    const auto* circle = f.world->Find("Cart")->GetComponent<physics::CircleCollider2D>();
    EXPECT_FLOAT_EQ(circle->radius, 12);
    EXPECT_EQ(circle->offset, (engine::Vector2{1, 2}));
    EXPECT_TRUE(circle->isTrigger);
    EXPECT_EQ(f.world->Find("Wall")->GetComponent<physics::Rigidbody2D>()->bodyType, physics::RigidbodyType2D::Static);
    EXPECT_EQ(f.world->Find("Wall")->GetComponent<physics::PolygonCollider2D>()->points.size(), 3u);

    f.Frames(60);  // a kinematic body keeps its velocity, whatever the gravity
    // 120 units/s over 60 frames of 1/60 s.
    EXPECT_NEAR(f.world->Find("Cart")->transform().position().x, 120, 0.01);
    EXPECT_NEAR(f.world->Find("Cart")->transform().position().y, 0, 1e-4);
    EXPECT_NE(f.physics->OverlapPoint({110, 5}), nullptr);  // the wall's polygon, moved by its offset
}

TEST(Rigidbody2D, UnknownBodyTypesAreDataErrors) {
    // Each value is pasted into the JSON as it stands, which is why the first one carries its own
    // quotes.
    for (const char* value : {R"("Flying")", "3", "-1", "true"}) {
        PhysicsFixture f;
        f.world->files().Put("scenes/Bad.json", std::string(R"({"objects": [{"name": "X", "components": [
            {"type": "Rigidbody2D", "bodyType": )") + value + "}]}]}");
        try {
            f.world->LoadSceneNow("Bad");
            ADD_FAILURE() << value << " loaded";
        } catch (const engine::DataError& e) {
            // The error must lead whoever wrote the data to the field at fault.
            EXPECT_NE(e.place().find("bodyType"), std::string::npos) << e.what();
        }
    }
}

TEST(Collider2D, ValuesThatMakeNoShapeTouchNothing) {
    PhysicsFixture f;
    auto& line = f.world->CreateObject("Line");
    line.AddComponent<physics::PolygonCollider2D>().points = {{0, 0}, {50, 0}, {100, 0}};
    auto& flat = f.Box("Flat", {0, 0}, {0, 40});
    // Covers -100 to 100 both ways, so either of the other two would touch it if it had a shape.
    f.Box("Probe", {0, 0}, {200, 200});
    f.Frames(2);
    EXPECT_TRUE(f.log->Take().empty());
    EXPECT_EQ(f.physics->OverlapPoint({50, 0}, ~f.physics->LayerMask({"Default"}) | 1u)->gameObject().name(), "Probe");

    flat.GetComponent<physics::BoxCollider2D>()->size = {40, 40};  // fixed at run time: it takes part again
    f.Frames(1);
    // An enter and not a stay: the contact starts only once Flat has a shape.
    EXPECT_EQ(f.log->Take(), (std::vector<std::string>{"Flat+Probe", "Probe+Flat"}));
}
