/*
 * Checks the number helpers: angles and directions, squared distances, picking a sprite by fill
 * level, random choices and the parsing of whole numbers. Angles are in degrees, counted from +x
 * towards +y. The random tests use fixed seeds, so their draws repeat from run to run.
 */
#include "toolkit/UniScrs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace holdout {
namespace {

TEST(UniScrsMathTest, FindDegreeCoversTheCircle) {
    // The last case has a z of 5 and still gives 315, the angle of (1, -1) in the plane.
    const std::pair<engine::Vector3, float> cases[] = {
        {{1, 0, 0}, 0}, {{0, 1, 0}, 90}, {{-1, 0, 0}, 180}, {{0, -1, 0}, 270}, {{1, -1, 5}, 315},
    };
    for (const auto& [v, deg] : cases) EXPECT_NEAR(UniScrs::FindDegree(v), deg, 1e-3) << v.x << "," << v.y;
}

TEST(UniScrsMathTest, FindDegreeJustBelowZeroIsStillInTheRange) {
    // For y = -1e-8 the angle is a tiny negative number, and adding 360 to it in float rounds to
    // exactly 360, which is outside the range.
    for (const float y : {-1e-8f, -1e-30f, -0.0f, 0.0f}) {
        const float degrees = UniScrs::FindDegree({1, y, 0});
        EXPECT_GE(degrees, 0.0f) << y;
        EXPECT_LT(degrees, 360.0f) << y;
        // Negative zero passes the check for >= 0, because -0.0 equals 0.0; only the sign bit
        // reveals it.
        EXPECT_FALSE(std::signbit(degrees)) << y << ": no negative zero";
    }
}

TEST(UniScrsMathTest, AngleFlipXMirrorsTheDirection) {
    // Compares directions rather than angles, so 190 and -170 count as the same.
    auto same = [](const engine::Quaternion& a, float degrees) {
        const engine::Vector3 d = a * engine::Vector3{1, 0, 0};
        const engine::Vector3 e = UniScrs::AngleToVector3(degrees);
        return std::abs(d.x - e.x) < 1e-5 && std::abs(d.y - e.y) < 1e-5;
    };
    // Mirroring left to right turns an angle d into 180 - d: 30 gives 150 and -10 gives 190.
    EXPECT_TRUE(same(UniScrs::AngleFlipX(30, true), 150));
    EXPECT_TRUE(same(UniScrs::AngleFlipX(30, false), 30));
    EXPECT_TRUE(same(UniScrs::AngleFlipX(-10, true), 190));
    EXPECT_EQ(UniScrs::AngleFlipX(30, false), engine::Quaternion::EulerZ(30));
}

TEST(UniScrsMathTest, DirectionsFromAnglesAndRotations) {
    const engine::Vector3 up = UniScrs::AngleToVector3(90);
    EXPECT_NEAR(up.x, 0, 1e-6);
    EXPECT_NEAR(up.y, 1, 1e-6);
    const engine::Vector3 left = UniScrs::QuaternToVector3(engine::Quaternion::EulerZ(180));
    EXPECT_NEAR(left.x, -1, 1e-6);
    EXPECT_NEAR(left.y, 0, 1e-5);
}

TEST(UniScrsMathTest, SquaredDistancesIgnoreZ) {
    // 3 * 3 + 4 * 4 = 25, while the z values lie 107 apart and add nothing.
    EXPECT_FLOAT_EQ(UniScrs::SqrtDistance2(engine::Vector3{3, 4, 100}, engine::Vector3{0, 0, -7}), 25);
    EXPECT_FLOAT_EQ(UniScrs::SqrtDistance2(engine::Vector2{-1, 1}, engine::Vector2{2, 5}), 25);
}

TEST(UniScrsMathTest, SpriteIndexByFillLevel) {
    // Four sprites split the range into quarters, fullest first. A value on a border belongs to
    // the fuller sprite, so 0.75 gives 0 and 0.5 gives 1. Ratios beyond the range take the nearest
    // end: 2.0 gives 0 and -0.5 gives 3.
    const std::pair<float, int> cases[] = {{1.0f, 0}, {0.75f, 0}, {0.5f, 1}, {0.3f, 2}, {0.1f, 3},
                                           {2.0f, 0}, {-0.5f, 3}, {0.0f, 3}};
    for (const auto& [ratio, index] : cases) EXPECT_EQ(UniScrs::SpriteIndexByValue(4, ratio * 80, 80), index) << ratio;
    const std::vector<std::string> looks{"intact", "cracked", "broken"};
    EXPECT_EQ(UniScrs::GetSpriteByValue(looks, 100, 100), "intact");
    EXPECT_EQ(UniScrs::GetSpriteByValue(looks, 1, 100), "broken");
    EXPECT_EQ(UniScrs::GetSpriteByValue(looks, 0, 0), "broken");  // nothing of nothing left
    EXPECT_EQ(UniScrs::GetSpriteByValue(std::vector<std::string>{}, 1, 1), "");
}

TEST(UniScrsMathTest, RandomChanceAtTheBounds) {
    engine::Random random(3);
    int fifty = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_TRUE(UniScrs::RandomChance(random, 100));
        EXPECT_TRUE(UniScrs::RandomChance(random, 150));
        EXPECT_FALSE(UniScrs::RandomChance(random, -1));
        fifty += UniScrs::RandomChance(random, 50) ? 1 : 0;
    }
    // About 1000 hits are expected with a standard deviation near 22, so a margin of 150 leaves
    // ample room.
    EXPECT_GT(fifty, 850);
    EXPECT_LT(fifty, 1150);
}

TEST(UniScrsMathTest, WeightedChoiceFollowsTheIntervals) {
    engine::Random random(5);
    const std::vector<float> lastOnly{0, 0, 5};
    const std::vector<float> none{0, 0, 0};
    const std::vector<float> two{1, 3};
    int seconds = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(UniScrs::RandomWeightedChoose(random, lastOnly), 2);
        // Index 0 is also the answer when no weight is positive or the list is empty, so a caller
        // with an empty list must not index with it.
        EXPECT_EQ(UniScrs::RandomWeightedChoose(random, none), 0);
        EXPECT_EQ(UniScrs::RandomWeightedChoose(random, std::vector<float>{}), 0);
        // The result is 0 or 1 here, so the sum counts how often the second entry was chosen.
        seconds += UniScrs::RandomWeightedChoose(random, two);
    }
    EXPECT_GT(seconds, 1350);  // three quarters of 2000, give or take
    EXPECT_LT(seconds, 1650);
}

TEST(UniScrsMathTest, RandomStringIndexOfNothingDrawsNothing) {
    // Two generators with the same seed stay in step only if the call on the empty list draws no
    // number.
    engine::Random random(9), twin(9);
    EXPECT_EQ(UniScrs::RandomStringIndex(random, {}), 0);
    EXPECT_EQ(random.NextU32(), twin.NextU32());
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(UniScrs::RandomStringIndex(random, {"a", "b", "c"}));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(UniScrsMathTest, RandomVector3StaysInTheSquare) {
    engine::Random random(11);
    float maxSeen = 0;
    for (int i = 0; i < 500; ++i) {
        const engine::Vector3 v = UniScrs::RandomVector3(random, 4);
        EXPECT_LE(std::abs(v.x), 4);
        EXPECT_LE(std::abs(v.y), 4);
        EXPECT_EQ(v.z, 0);
        maxSeen = std::max({maxSeen, std::abs(v.x), std::abs(v.y)});
    }
    // Without this check, a helper that returned nothing but tiny vectors would pass the bounds
    // above.
    EXPECT_GT(maxSeen, 3.5f);
}

}  // namespace
}  // namespace holdout

namespace holdout {
namespace {

TEST(UniScrsParseTest, CommandNumbers) {
    // Spaces around the number and a single sign are accepted, but the rest must be digits.
    // 2147483647 is the largest 32-bit value, so one more gives no value instead of wrapping
    // round.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"2", 2}, {" -7 ", -7}, {"+3", 3}, {"x", std::nullopt}, {"", std::nullopt}, {"2x", std::nullopt},
        {"1.5", std::nullopt}, {"++1", std::nullopt}, {"2147483647", 2147483647}, {"2147483648", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(UniScrs::ParseInt32(text), value) << '"' << text << '"';
}

}  // namespace
}  // namespace holdout
