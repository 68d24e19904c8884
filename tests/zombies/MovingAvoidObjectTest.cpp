/*
 * Tests how a mover heads for the hero, turns around obstacles, keeps its stop distance and is
 * pushed out of bodies it touches. Most tests begin with a MoverScene, which lets the mover start
 * and find its hero, then puts it back with Timer at 0 so that the next frame plans its heading.
 * Between plans the heading stays as it is, which is why the number of frames matters in several
 * tests. Contact tests switch the walking off and call OnTriggerStay2D directly.
 */
#include "tests/zombies/ZombieTestWorld.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace holdout::zombiestest {
namespace {

/// A mover of `speed` in a world with a hero at `heroAt`, started, with its re-plan due next frame.
struct MoverScene {
    explicit MoverScene(engine::Vector3 heroAt, float speed = 1, engine::Vector3 moverAt = {}) {
        // The hero is added before the mover, so the mover finds it as its target when it starts.
        w.AddHero(1, heroAt);
        mover = &w.AddMover(moverAt);
        mover->moveSpeed = speed;
        // With no stop distance the mover keeps walking however near the hero is; tests of the
        // stop distance set their own.
        mover->MinDistance = 0;
        // This frame starts the mover, and it may already take a step, which is undone below.
        w.Frames(1);
        // Back to the start, with the next frame a re-plan.
        mover->transform().setPosition(moverAt);
        mover->Timer = 0;
    }
    engine::Vector3 At() const { return mover->transform().position(); }

    ZombieTestWorld w;
    MovingAvoidObject* mover = nullptr;
};

// One frame's step: speed x (1/60 s) x 30.
float Step(float speed) { return speed * (1.0f / 60) * 30; }

TEST(MovingAvoidObject, FindsTheFirstHeroAndWalksStraightWhenNothingIsInTheWay) {
    MoverScene s({300, 0, 0}, 2);
    ASSERT_EQ(s.mover->target.get(), s.w.world->Find("Hero1Obj"));
    const float x0 = s.At().x;
    s.w.Frames(10);
    EXPECT_TRUE(s.mover->CanMove);
    EXPECT_TRUE(s.mover->hits.empty());
    EXPECT_FLOAT_EQ(s.mover->targetDirectionA, 0);
    // Speed 2 is 1 unit a frame, so ten frames cover 10 units.
    EXPECT_NEAR(s.At().x - x0, 10 * Step(2), 1e-3);
    EXPECT_FLOAT_EQ(s.At().y, 0);
}

TEST(MovingAvoidObject, TurnsAwayFromAnObstacleOnTheSideOfTheTarget) {
    // The target lies along +x; a wall below that line turns the heading anticlockwise (+30),
    // one above it clockwise (-30).
    struct Case {
        float wallY;
        float heading;
    };
    // The wall is 40 high, so its middle at -15 makes it span y from -35 to 5, and at 15 from -5
    // to 35. Either way it blocks the line y = 0 but leaves one side nearer to free.
    for (const Case c : {Case{-15, 30}, Case{15, -30}}) {
        SCOPED_TRACE(c.wallY);
        MoverScene s({300, 0, 0}, 2);
        s.w.AddWall({60, c.wallY, 0}, {20, 40});
        s.w.Frames(1);
        EXPECT_TRUE(s.mover->CanMove);
        EXPECT_EQ(s.mover->hits.size(), 1u);
        EXPECT_EQ(s.mover->UvorotSign, c.heading > 0 ? 1 : -1);
        EXPECT_FLOAT_EQ(s.mover->targetDirectionA, c.heading);
        s.w.Frames(5);
        EXPECT_GT(s.At().x, 0);
        // The product is positive only when y and the heading have the same sign: up for +30, down
        // for -30.
        EXPECT_GT(s.At().y * c.heading, 0) << "moves off to the side of the heading";
    }
}

TEST(MovingAvoidObject, ASurroundedMoverStandsUntilTheNextReplanFindsAWay) {
    MoverScene s({300, 0, 0}, 2);
    // 400 by 400 around the origin, so the mover stands in the middle with 200 units of wall in
    // every direction.
    engine::GameObject& cage = s.w.AddWall({0, 0, 0}, {400, 400});
    s.w.Frames(1);  // re-plan: every direction holds the cage besides the mover itself
    EXPECT_FALSE(s.mover->CanMove);
    s.w.world->Destroy(&cage);
    s.w.Frames(14);  // the way is free now, but the heading waits for the next re-plan
    EXPECT_FLOAT_EQ(s.At().x, 0);
    EXPECT_FLOAT_EQ(s.At().y, 0);
    s.w.Frames(1);  // counted frame 15: re-plan
    EXPECT_TRUE(s.mover->CanMove);
    EXPECT_GT(s.At().x, 0);
}

TEST(MovingAvoidObject, AStepOfZeroOrLessNeitherHangsNorMoves) {
    // With a step of 0 the search would look along the same heading for ever, so a step that does
    // not advance must end it with no way found.
    for (const int step : {0, -30}) {
        MoverScene s({300, 0, 0}, 2);
        s.mover->DeltaUvorot = step;
        s.w.AddWall({60, -15, 0}, {20, 40});
        s.w.Frames(20);
        EXPECT_FALSE(s.mover->CanMove);
        EXPECT_FLOAT_EQ(s.At().x, 0);
    }
}

TEST(MovingAvoidObject, WithoutAHeroItStandsAndCountsNothing) {
    ZombieTestWorld w;
    MovingAvoidObject& mover = w.AddMover({5, 5, 0});
    // Only lets the mover start; its Timer is read afterwards as the value that must not change.
    w.Frames(1);
    // The Timer counts only with a target, so without a hero no new plan ever comes due.
    const std::int32_t timer = mover.Timer;
    w.Frames(30);
    EXPECT_FALSE(mover.target);
    EXPECT_EQ(mover.Timer, timer);
    EXPECT_FLOAT_EQ(mover.transform().position().x, 5);
}

TEST(MovingAvoidObject, DoesNotStepAtTheStopDistanceExactly) {
    struct Case {
        float heroX;
        bool steps;
    };
    // MinDistance is a squared distance. A hero at 40 gives exactly 1600 and at 39 gives 1521,
    // neither of which allows a step; 40.5 gives 1640.25 and does.
    for (const Case c : {Case{40, false}, Case{39, false}, Case{40.5f, true}}) {
        SCOPED_TRACE(c.heroX);
        MoverScene s({c.heroX, 0, 0}, 0.1f);
        s.mover->MinDistance = 1600;
        s.w.Frames(1);
        EXPECT_EQ(s.At().x > 0, c.steps);
    }
}

TEST(MovingAvoidObject, AStepIsNeverLongerThanItsHundredUnits) {
    MoverScene s({10000, 0, 0}, 4000);  // 4000 x 1/60 x 30 = 2000 per frame
    s.w.Frames(1);
    EXPECT_FLOAT_EQ(s.At().x, 100);
}

TEST(MovingAvoidObject, PauseFreezesItOnOneDeviceOnly) {
    for (const bool twoDevices : {false, true}) {
        SCOPED_TRACE(twoDevices);
        MoverScene s({300, 0, 0}, 2);
        s.w.general->isPaused = true;
        s.w.general->isMultiplayer = twoDevices;
        s.w.Frames(20);
        // On one device neither the Timer nor the position moves. With two, all 20 frames are
        // counted, and the count runs on past the re-plan at 15.
        EXPECT_EQ(s.mover->Timer, twoDevices ? 20 : 0);
        EXPECT_EQ(s.At().x > 0, twoDevices);
    }
}

TEST(MovingAvoidObject, AContinuingContactPushesAwayFromTheOtherBody) {
    MoverScene s({300, 0, 0}, 0);
    // Walking is off and the speed is 0, so the contact's push is the only thing that can move it.
    s.mover->ToggleOn = false;
    engine::GameObject& other = s.w.world->CreateObject("Other");
    other.transform().setPosition({3, 4, 0});
    auto& circle = other.AddComponent<physics::CircleCollider2D>();
    circle.radius = 10;
    s.mover->OnTriggerStay2D(circle);
    // 300 x 1/60 = 5 units straight away from (3, 4).
    EXPECT_NEAR(s.At().x, -3, 1e-4);
    EXPECT_NEAR(s.At().y, -4, 1e-4);
    EXPECT_FLOAT_EQ(s.At().z, 0);
}

TEST(MovingAvoidObject, ABoxPushesStraightOutThroughItsNearerFaceFromItsMiddle) {
    // A barricade's box: 80 x 60 standing on its origin at (100, 0), its middle at (100, 30).
    struct Case {
        engine::Vector3 mover;
        engine::Vector3 push;  // one frame's push: 5 units
        const char* where;
    };
    // Seen from the box's middle, (150, 0) is 50 to the right and 30 below, and is pushed right;
    // (95, -15) is 5 to the left and 45 below, and is pushed down. The other axis must not change,
    // so a slanted push away from the middle would fail.
    for (const Case& c : {Case{{150, 0, 0}, {5, 0, 0}, "right of it at its foot"},
                          Case{{150, 55, 0}, {5, 0, 0}, "right of it near its top"},
                          Case{{45, 10, 0}, {-5, 0, 0}, "left of it"},
                          Case{{110, 70, 0}, {0, 5, 0}, "on top of it"},
                          Case{{95, -15, 0}, {0, -5, 0}, "below it"}}) {
        SCOPED_TRACE(c.where);
        MoverScene s({300, 0, 0}, 0, c.mover);
        s.mover->ToggleOn = false;
        engine::GameObject& barricade = s.w.world->CreateObject("Barricade");
        barricade.transform().setPosition({100, 0, 0});
        auto& box = barricade.AddComponent<physics::BoxCollider2D>();
        box.size = {80, 60};
        // The offset lifts the middle to y = 30, so the object's own position lies on the bottom
        // edge.
        box.offset = {0, 30};
        s.mover->OnTriggerStay2D(box);
        EXPECT_NEAR(s.At().x, c.mover.x + c.push.x, 1e-4);
        EXPECT_NEAR(s.At().y, c.mover.y + c.push.y, 1e-4);
    }
}

}  // namespace
}  // namespace holdout::zombiestest
