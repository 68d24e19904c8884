/*
 * Checks a bank of timers that count steps instead of time. Timer_start sets a target and sets a
 * timer running, TimerStep advances the bank, and isTimeEnd reports when a running timer's count
 * equals its target. That query also changes state, so asking twice without a step between gives
 * different answers. count_timers0 is static and holds the size of the bank built last.
 */
#include "core/TimerClass.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using holdout::TimerClass;

namespace {

// Steps the bank and records on which steps (1-based) the timer reports its end.
std::vector<int> EndSteps(TimerClass& bank, int timer, int steps) {
    std::vector<int> ends;
    for (int step = 1; step <= steps; ++step) {
        bank.TimerStep();
        if (bank.isTimeEnd(timer)) ends.push_back(step);
    }
    return ends;
}

}  // namespace

TEST(TimerClass, NewBankIsStoppedAtZeroAndRecordsItsSize) {
    TimerClass bank(3);
    EXPECT_EQ(TimerClass::count_timers0, 3);
    EXPECT_EQ(bank.now_timers(), (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(bank.timers(), (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(bank.timer_start(), (std::vector<bool>{false, false, false}));
    // A stopped timer at its target of 0 does not report an end.
    EXPECT_FALSE(bank.isTimeEnd(0));
    TimerClass other(5);
    EXPECT_EQ(TimerClass::count_timers0, 5);
}

TEST(TimerClass, OneShotReportsItsEndOnceAfterItsSteps) {
    TimerClass bank(2);
    bank.Timer_start(1, 3);
    EXPECT_EQ(EndSteps(bank, 1, 10), std::vector<int>{3});
    EXPECT_EQ(bank.now_timers()[1], 3);
    EXPECT_FALSE(bank.timer_start()[1]);
    EXPECT_EQ(bank.now_timers()[0], 0);  // the other timer never ran
}

TEST(TimerClass, LoopingTimerReportsOncePerCycle) {
    TimerClass bank(1);
    bank.Timer_start(0, 2, true);
    // The first end comes after 2 steps but the later ones are 3 apart, so a repeated cycle takes
    // one step more than its target.
    EXPECT_EQ(EndSteps(bank, 0, 9), (std::vector<int>{2, 5, 8}));
    EXPECT_TRUE(bank.timer_start()[0]);
}

TEST(TimerClass, StopKeepsTheCountAndStartResumesFromIt) {
    TimerClass bank(1);
    bank.Timer_start(0, 5);
    bank.TimerStep();
    bank.TimerStep();
    bank.Timer_stop(0);
    bank.TimerStep();
    EXPECT_EQ(bank.now_timers()[0], 2);
    bank.Timer_start(0, 4);
    // The count is still 2, so the new target of 4 needs two more steps, not four.
    EXPECT_EQ(EndSteps(bank, 0, 5), std::vector<int>{2});
}

TEST(TimerClass, ZeroTargetEndsAtOnceAndCountAboveTargetNeverEnds) {
    TimerClass bank(1);
    bank.Timer_start(0, 0);
    // No step is needed, as the count of 0 already equals the target; reporting the end uses it
    // up, so the next call returns false.
    EXPECT_TRUE(bank.isTimeEnd(0));
    EXPECT_FALSE(bank.isTimeEnd(0));

    bank.Timer_start(0, 3);
    // The result is dropped: this call is here to bring the count to 3 and let the one-shot timer
    // end.
    EndSteps(bank, 0, 3);
    bank.Timer_start(0, 1);  // count 3 is already past the new target
    EXPECT_EQ(EndSteps(bank, 0, 4), std::vector<int>{});
    // An end needs the count to equal the target, and a count above it is not advanced either.
    EXPECT_EQ(bank.now_timers()[0], 3);
}

TEST(TimerClass, TimerNumbersOutsideTheBankThrow) {
    TimerClass bank(2);
    EXPECT_THROW(bank.Timer_start(2, 1), std::out_of_range);
    EXPECT_THROW(bank.Timer_stop(-1), std::out_of_range);
    EXPECT_THROW(bank.isTimeEnd(2), std::out_of_range);
    EXPECT_THROW(TimerClass(-1), std::invalid_argument);
    TimerClass empty(0);
    empty.TimerStep();
    EXPECT_THROW(empty.isTimeEnd(0), std::out_of_range);
}
