/*
 * Checks that a log throttle lets one line of a kind through per second and reports how many it
 * held back.
 */
#include "platform/engine/LogThrottle.h"

#include <gtest/gtest.h>

namespace {

TEST(LogThrottleTest, OneLineOfAKindPerSecondTellingHowManyWereLeftOut) {
    engine::LogThrottle throttle;
    EXPECT_EQ(throttle.Allow("flood", 10.0), 0u);
    for (int i = 0; i < 500; ++i) EXPECT_FALSE(throttle.Allow("flood", 10.0 + i * 0.001));
    EXPECT_EQ(throttle.Allow("other", 10.2), 0u) << "kinds are counted apart";
    EXPECT_EQ(throttle.leftOut("flood"), 500u);
    EXPECT_FALSE(throttle.Allow("flood", 10.99));
    // The 500 calls up to 10.499 and the one at 10.99 make 501; the count then starts over, hence
    // 0 at 30.0.
    EXPECT_EQ(throttle.Allow("flood", 11.0), 501u);
    EXPECT_EQ(throttle.Allow("flood", 30.0), 0u);
    EXPECT_EQ(engine::LogThrottle::Tail(0), "");
    EXPECT_EQ(engine::LogThrottle::Tail(7), " (7 more left out)");
}

}  // namespace
