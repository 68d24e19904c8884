/*
 * Runs a fixed bank of frame counters kept in four parallel vectors, where one index means the
 * same timer in each. Timer_start arms a timer, TimerStep advances the armed ones, and isTimeEnd
 * reports the end and disarms a one-shot.
 */
#include "core/TimerClass.h"

#include <stdexcept>
#include <string>

namespace holdout {

namespace {

// Checked before the cast, since -1 as a size_t would ask for an enormous vector.
std::size_t CheckedCount(std::int32_t count_timers) {
    if (count_timers < 0) throw std::invalid_argument("TimerClass: negative timer count");
    return static_cast<std::size_t>(count_timers);
}

}  // namespace

// now_timers_ is declared first and so built first; the other vectors take their size from it.
TimerClass::TimerClass(std::int32_t count_timers)
    : now_timers_(CheckedCount(count_timers), 0),
      timers_(now_timers_.size(), 0),
      isloop_(now_timers_.size(), false),
      timer_start_(now_timers_.size(), false) {
    count_timers0 = count_timers;
}

std::size_t TimerClass::Index(std::int32_t numTimer) const {
    if (numTimer < 0 || static_cast<std::size_t>(numTimer) >= now_timers_.size()) {
        throw std::out_of_range("TimerClass: no timer " + std::to_string(numTimer) + " in a bank of " +
                                std::to_string(now_timers_.size()));
    }
    return static_cast<std::size_t>(numTimer);
}

// The count is not reset: a timer stopped at 3 and started with target 5 needs two more steps.
void TimerClass::Timer_start(std::int32_t numTimer, std::int32_t Time, bool isLoop) {
    const std::size_t i = Index(numTimer);
    timers_[i] = Time;
    isloop_[i] = isLoop;
    timer_start_[i] = true;
}

void TimerClass::Timer_stop(std::int32_t numTimer) { timer_start_[Index(numTimer)] = false; }

// The target itself lasts one step: a loop with target 3 counts 0, 1, 2, 3, 0, a period of four
// steps.
void TimerClass::TimerStep() {
    for (std::size_t i = 0; i < now_timers_.size(); ++i) {
        if (!timer_start_[i]) continue;
        if (now_timers_[i] < timers_[i]) {
            ++now_timers_[i];
        } else if (isloop_[i]) {
            now_timers_[i] = 0;
        }
    }
}

// A loop answers true to each call until the next TimerStep, a one-shot only to the first; a loop
// not asked during that step goes unnoticed.
bool TimerClass::isTimeEnd(std::int32_t numTime) {
    const std::size_t i = Index(numTime);
    if (!timer_start_[i] || now_timers_[i] != timers_[i]) return false;
    if (!isloop_[i]) timer_start_[i] = false;
    return true;
}

}  // namespace holdout
