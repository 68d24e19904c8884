/*
 * Checks the assertion macro in both build kinds: with NDEBUG the condition is not evaluated;
 * without it, a false condition ends the process and prints its text and message.
 */
#include "platform/engine/Assert.h"

#include <gtest/gtest.h>

namespace {

#ifdef NDEBUG

TEST(Assert, ReleaseBuildsDoNotEvaluateTheCondition) {
    int evaluated = 0;
    HOLDOUT_ASSERT(++evaluated == 0, "never checked here");
    EXPECT_EQ(evaluated, 0);
}

#else

TEST(Assert, DebugBuildsStopOnABrokenInvariantWithItsMessage) {
    int evaluated = 0;
    HOLDOUT_ASSERT(++evaluated == 1, "holds");
    EXPECT_EQ(evaluated, 1) << "checked exactly once";
    EXPECT_DEATH(HOLDOUT_ASSERT(evaluated == 2, "the count is two"), "evaluated == 2.*the count is two");
}

#endif

}  // namespace
