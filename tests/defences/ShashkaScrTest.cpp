/*
 * Follows a thrown stick of dynamite along its arc to the ground, then through its timed rows of
 * three blasts until it is gone. The flight is compared frame by frame with a parabola worked out
 * in the test. The blasts are found by name as they appear, and their times and offsets are
 * checked against the landing. CountBooms and isRight are set before the first frame.
 */
#include "tests/defences/DevicesTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace holdout::herotest {
namespace {

constexpr engine::Vector3 kThrowAt{100, -150, 0};
constexpr float kFrame = 1.0f / 60;

TEST(ShashkaScr, FliesTenUnitsAFrameAlongAParabolaAndLandsAfterItsFlight) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right);
        DevicesTestWorld w;
        auto& stick = w.Place<ShashkaScr>(w.dynamite, kThrowAt);
        stick.isRight = right;
        const float side = right ? 1.0f : -1.0f;
        engine::Transform& t = stick.transform();
        // Forty frames carry it 400 units out, past the peak and already below the throwing
        // height: 64.8 - 220 x 220 / 500 = -32.
        for (int frame = 1; frame <= 40; ++frame) {
            w.Frames(1);
            const float x = 10.0f * static_cast<float>(frame);
            ASSERT_NEAR(t.position().x, kThrowAt.x + side * x, 1e-3) << frame;
            // Peaks 64.8 units up at 180 units out.
            ASSERT_NEAR(t.position().y, kThrowAt.y + 64.8f - (x - 180) * (x - 180) / 500, 1e-3) << frame;
        }
        EXPECT_FALSE(stick.isStop);
        EXPECT_FALSE(t.GetChild(0)->gameObject().activeSelf());
        // About 0.97 s in all, beyond the 0.72 s of flight.
        w.Seconds(0.3f);
        EXPECT_TRUE(stick.isStop);
        EXPECT_TRUE(t.GetChild(0)->gameObject().activeSelf()) << "the fuse burns once landed";
        const engine::Vector3 landed = t.position();
        // 0.72 s is 43.2 frames, so it lands after 43 or 44 steps of 10 units; the margin of 15
        // covers both.
        EXPECT_NEAR(std::abs(landed.x - kThrowAt.x), 435, 15) << "0.72 s of flight";
        w.Seconds(0.5f);
        EXPECT_EQ(t.position(), landed);
    }
}

TEST(ShashkaScr, SetsOffRowsOfThreeHeroBlastsThenIsGone) {
    for (const std::int32_t rows : {1, 3}) {
        SCOPED_TRACE(rows);
        DevicesTestWorld w;
        auto& stick = w.Place<ShashkaScr>(w.dynamite, kThrowAt);
        stick.CountBooms = rows;
        engine::Ref<engine::GameObject> keep(&stick.gameObject());
        while (!stick.isStop) w.Frames(1);
        const engine::Vector3 landed = stick.transform().position();
        // Added after the landing, at the very spot where the middle blast of each row will go
        // off.
        ZombieScr& middle = w.AddZombie(landed);

        // Each row: left, middle, right, 0.7 s apart, 2 s after landing; rows 1.1 s apart.
        std::vector<float> times, offsets;
        // Twelve seconds is ample: the last blast of three rows is due at 2 + 2 x 2.5 + 1.4 = 8.4
        // s. The cap keeps a missing blast from looping forever.
        for (int frame = 1; frame <= 12 * 60 && times.size() < static_cast<std::size_t>(3 * rows); ++frame) {
            const std::size_t before = w.Named("Blast(Clone)").size();
            w.Frames(1);
            const auto blasts = w.Named("Blast(Clone)");
            // Earlier blasts stay in the list, so the entries from `before` onwards are the ones
            // this frame added.
            for (std::size_t i = before; i < blasts.size(); ++i) {
                times.push_back(static_cast<float>(frame) * kFrame);
                offsets.push_back(blasts[i]->transform().position().x - landed.x);
                EXPECT_EQ(blasts[i]->transform().position().y, landed.y);
            }
        }
        ASSERT_EQ(times.size(), static_cast<std::size_t>(3 * rows));
        for (std::int32_t r = 0; r < rows; ++r) {
            for (int b = 0; b < 3; ++b) {
                const std::size_t i = static_cast<std::size_t>(3 * r + b);
                // A row starts 2.5 s after the one before: 1.4 s from its first to its last blast,
                // then the pause of 1.1 s.
                EXPECT_NEAR(times[i], 2.0f + 2.5f * static_cast<float>(r) + 0.7f * static_cast<float>(b), 2.5f * kFrame)
                    << "blast " << i;
                EXPECT_EQ(offsets[i], 150.0f * static_cast<float>(b - 1)) << "blast " << i;
            }
        }
        EXPECT_FALSE(keep) << "gone with its last blast";
        // The middle blasts are hero blasts centred on the zombie; the outer ones do not reach it.
        w.Frames(1);
        // One hit of 20 per row, so three rows leave 940. The outer blasts are 150 units away and
        // reach 100.
        EXPECT_EQ(middle.Hp, 1000 - 20 * rows);
    }
}

}  // namespace
}  // namespace holdout::herotest
