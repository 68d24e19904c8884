#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace holdout {

/// A bank of frame-count timers: each running timer counts one per TimerStep towards its target
/// and, if it loops, starts again from 0 on the step after reaching it.
class TimerClass {
public:
    /// Number of timers of the bank created last (every new bank overwrites it).
    static inline std::int32_t count_timers0 = 0;

    /// count_timers timers, all stopped at count 0 with target 0. Throws std::invalid_argument
    /// for a negative count.
    explicit TimerClass(std::int32_t count_timers);

    /// Timer numTimer runs towards target Time from its current count. Throws std::out_of_range
    /// for a timer number outside the bank (as do the other per-timer operations).
    void Timer_start(std::int32_t numTimer, std::int32_t Time, bool isLoop = false);
    /// The timer stops; its count stays.
    void Timer_stop(std::int32_t numTimer);
    /// One step of every running timer.
    void TimerStep();
    /// True when the running timer's count equals its target; a one-shot timer stops then.
    bool isTimeEnd(std::int32_t numTime);

    /// Current count of each timer (frames).
    const std::vector<std::int32_t>& now_timers() const { return now_timers_; }
    /// Target count of each timer (frames).
    const std::vector<std::int32_t>& timers() const { return timers_; }
    const std::vector<bool>& isloop() const { return isloop_; }
    /// Whether each timer runs.
    const std::vector<bool>& timer_start() const { return timer_start_; }

private:
    std::size_t Index(std::int32_t numTimer) const;

    std::vector<std::int32_t> now_timers_;
    std::vector<std::int32_t> timers_;
    std::vector<bool> isloop_;
    std::vector<bool> timer_start_;
};

}  // namespace holdout
