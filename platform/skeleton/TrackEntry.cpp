/*
 * Keeps an entry's playback time and works out when its queued successor takes over.
 */
#include "platform/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace skeleton {

TrackEntry::TrackEntry(const Animation& animation, int track, bool loop)
    : animation_(&animation), track_(track), loop_(loop) {}

void TrackEntry::SetTrackTime(float t) {
    trackTime_ = t > 0 ? t : 0;  // also turns NaN into 0
    cursor_ = trackTime_;
    cursorOpen_ = true;
    if (successorDelay_) {
        // For a looping entry the switch time depends on the pass in progress, so a jump must
        // recompute it.
        ScheduleSuccessor(*successorDelay_);
    }
}

float TrackEntry::animationTime() const {
    const float duration = animation_->duration;
    if (!loop_) {
        return std::min(trackTime_, duration);
    }
    return duration > 0 ? std::fmod(trackTime_, duration) : 0;
}

void TrackEntry::ScheduleSuccessor(float successorDelay) {
    successorDelay_ = successorDelay;
    const float duration = animation_->duration;
    float end = duration;
    if (loop_ && duration > 0) {
        // With duration 2 and track time 4.5 the third pass is running, so end is 6; at time 0 the
        // maximum still grants one full pass.
        end = std::max(1.0f, std::ceil(trackTime_ / duration)) * duration;
    }
    switchTime_ = end + successorDelay;
}

}  // namespace skeleton
