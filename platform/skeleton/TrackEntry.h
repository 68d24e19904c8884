#pragma once

#include "platform/skeleton/Animation.h"

#include <optional>
#include <string>

namespace skeleton {

/// One animation playing (or waiting to play) on a track of an AnimationState.
class TrackEntry {
public:
    TrackEntry(const Animation& animation, int track, bool loop);

    const Animation& animation() const { return *animation_; }
    const std::string& name() const { return animation_->name; }
    int track() const { return track_; }
    bool loop() const { return loop_; }

    /// Seconds played since the entry started, time scale applied; grows past the duration.
    float trackTime() const { return trackTime_; }
    /// Moves the entry to t seconds (negative counts as 0). Events at or after t fire again as time passes them.
    void SetTrackTime(float t);
    /// Seconds into the current pass: wraps for a looping entry, stops at the duration otherwise.
    float animationTime() const;
    /// True once a full pass has played; stays true.
    bool isComplete() const { return trackTime_ >= animation_->duration; }
    /// Seconds still to wait before the entry starts playing (an entry added with a delay to an empty track).
    float delay() const { return delay_; }

private:
    friend class AnimationState;

    /// The track time at which the queued successor takes over: the end of this entry (for a looping one, of the
    /// pass in progress) plus the successor's delay.
    void ScheduleSuccessor(float successorDelay);

    const Animation* animation_;
    int track_;
    bool loop_;
    float trackTime_ = 0;
    float delay_ = 0;
    /// Events and completions up to this track time have been delivered (inclusive unless cursorOpen_).
    float cursor_ = 0;
    bool cursorOpen_ = true;
    /// Delay of this entry once it waits in a queue, counted from the end of the entry before it.
    float queuedDelay_ = 0;
    std::optional<float> successorDelay_;
    float switchTime_ = 0;
};

}  // namespace skeleton
