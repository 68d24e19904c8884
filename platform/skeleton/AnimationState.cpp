/*
 * Plays named animations on numbered tracks, each with one current entry and a queue of
 * successors. Update moves the tracks' clocks and Apply poses a skeleton from the current entries
 * without advancing anything. Changes and passed events are first queued as notices, and Drain
 * then calls the listeners, so callbacks run once the tracks are consistent and may call back into
 * this object. Replaced entries and old skeleton data are kept until the drain ends, because
 * waiting notices still point to them.
 */
#include "platform/skeleton/AnimationState.h"

#include "platform/skeleton/Skeleton.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace skeleton {

namespace {

/// A huge step over a very short looping animation would otherwise deliver millions of passes; only the last
/// passes of such a step are delivered.
constexpr double kMaxPassesPerUpdate = 100;

float NonNegative(float value) { return value > 0 ? value : 0; }  // NaN becomes 0 too

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) {
        throw std::invalid_argument("AnimationState needs skeleton data");
    }
}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    if (!data) {
        spdlog::error("skeleton: animation state given no data");
        return;
    }
    // Entries point to animations inside the data, so the tracks are emptied while the old data is
    // still in place. It is then parked in retiredData_, not released, since a drain already
    // running may have notices left that refer to it.
    ClearTracks();
    retiredData_.push_back(std::move(data_));
    data_ = std::move(data);
    // Names reported as missing belong to the old data; clearing them lets the new data's gaps be
    // logged.
    reported_.clear();
    Drain();
}

const Animation* AnimationState::FindAnimation(std::string_view name) {
    const Animation* animation = data_->FindAnimation(name);
    // Each missing name is logged once per data set, so a request repeated every frame does not
    // flood the log.
    if (animation == nullptr && std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        spdlog::error("skeleton {}: no animation '{}'", data_->name, name);
        reported_.emplace_back(name);
    }
    return animation;
}

AnimationState::Track* AnimationState::TrackAt(int track) {
    if (track < 0 || track >= kMaxTracks) {
        spdlog::error("skeleton {}: no track {} (tracks run from 0 to {})", data_->name, track, kMaxTracks - 1);
        return nullptr;
    }
    if (static_cast<std::size_t>(track) >= tracks_.size()) {
        // Asking for track 3 also creates the empty tracks below it. Growing the vector can move
        // the tracks, so a Track reference must not be kept across a call that may reach this
        // line.
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    }
    return &tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::Retire(std::unique_ptr<TrackEntry> entry, bool started) {
    if (!entry) {
        return;
    }
    // Only an entry that has been current gets an End notice; one dropped from the queue never had
    // a Start.
    if (started) {
        pending_.push_back({entry.get(), EntryNotice::End, nullptr});
    }
    retired_.push_back(std::move(entry));
}

void AnimationState::Begin(Track& track, std::unique_ptr<TrackEntry> entry) {
    // The old entry's End is queued ahead of the new one's Start, which is the order listeners
    // see.
    Retire(std::move(track.current), true);
    for (auto& waiting : track.queue) {
        Retire(std::move(waiting), false);
    }
    track.queue.clear();
    track.current = std::move(entry);
    pending_.push_back({track.current.get(), EntryNotice::Start, nullptr});
}

void AnimationState::StartNext(Track& track) {
    std::unique_ptr<TrackEntry> next = std::move(track.queue.front());
    track.queue.erase(track.queue.begin());
    Retire(std::move(track.current), true);
    track.current = std::move(next);
    pending_.push_back({track.current.get(), EntryNotice::Start, nullptr});
    // Delays of entries further back stay in queuedDelay_ until their predecessor is current; only
    // now can the switch time for the next one be set.
    if (!track.queue.empty()) {
        track.current->ScheduleSuccessor(track.queue.front()->queuedDelay_);
    }
}

std::unique_ptr<TrackEntry> AnimationState::NewEntry(int track, std::string_view name, bool loop) {
    const Animation* animation = FindAnimation(name);
    // The name is checked first, so an unknown animation does not create a track.
    if (animation == nullptr || TrackAt(track) == nullptr) {
        return nullptr;
    }
    if (spare_.empty()) return std::make_unique<TrackEntry>(*animation, track, loop);
    // A figure that switches animations every few frames reuses the entries it retired.
    std::unique_ptr<TrackEntry> entry = std::move(spare_.back());
    // The assignment below overwrites all of the old playback's state. An entry pointer kept by a
    // caller after its playback ended may therefore come to describe a different one.
    spare_.pop_back();
    *entry = TrackEntry(*animation, track, loop);
    return entry;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    auto entry = NewEntry(track, name, loop);
    if (!entry) {
        return nullptr;
    }
    TrackEntry* result = entry.get();
    // NewEntry has already accepted the track number, so TrackAt does not return null here.
    Begin(*TrackAt(track), std::move(entry));
    Drain();
    return result;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    auto entry = NewEntry(track, name, loop);
    if (!entry) {
        return nullptr;
    }
    TrackEntry* result = entry.get();
    Track& t = *TrackAt(track);
    delay = NonNegative(delay);
    // On an idle track the delay is counted down by the entry itself before it plays; behind a
    // current entry it is used to schedule the switch instead.
    if (!t.current) {
        entry->delay_ = delay;
        Begin(t, std::move(entry));
    } else {
        entry->queuedDelay_ = delay;
        // Only the first in line sets the current entry's switch time; later arrivals wait for
        // StartNext.
        if (t.queue.empty()) {
            t.current->ScheduleSuccessor(delay);
        }
        t.queue.push_back(std::move(entry));
    }
    Drain();
    return result;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) {
        return;
    }
    Track& t = tracks_[static_cast<std::size_t>(track)];
    Retire(std::move(t.current), true);
    for (auto& waiting : t.queue) {
        Retire(std::move(waiting), false);
    }
    t.queue.clear();
    Drain();
}

void AnimationState::ClearTracks() {
    // The size is read again each round, because a listener called from ClearTrack may add tracks.
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        ClearTrack(static_cast<int>(i));
    }
}

TrackEntry* AnimationState::current(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) {
        return nullptr;
    }
    return tracks_[static_cast<std::size_t>(track)].current.get();
}

const TrackEntry* AnimationState::current(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) {
        return nullptr;
    }
    return tracks_[static_cast<std::size_t>(track)].current.get();
}

int AnimationState::queued(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) {
        return 0;
    }
    return static_cast<int>(tracks_[static_cast<std::size_t>(track)].queue.size());
}

void AnimationState::SetTimeScale(float scale) { timeScale_ = NonNegative(scale); }

void AnimationState::Update(float dt) {
    const float step = NonNegative(dt) * timeScale_;
    // Listeners are not called inside this loop, only notices queued, so tracks_ cannot grow while
    // it is being walked.
    for (Track& track : tracks_) {
        UpdateTrack(track, step);
    }
    Drain();
}

void AnimationState::UpdateTrack(Track& track, float dt) {
    TrackEntry* entry = track.current.get();
    if (entry == nullptr) {
        return;
    }
    // A step longer than the remaining delay passes the rest on to playback: a delay of 0.3 and a
    // step of 0.5 leave 0.2.
    if (entry->delay_ > 0) {
        const float waited = std::min(entry->delay_, dt);
        entry->delay_ -= waited;
        dt -= waited;
        if (entry->delay_ > 0) {
            return;
        }
    }
    float to = entry->trackTime_ + dt;
    // One long step may run through several queued entries. At time 0.9 with a switch at 1.0, a
    // step of 0.5 ends the current entry at 1.0 and starts the next one 0.4 in. Every round takes
    // one entry off the queue, so the loop ends even when switch times are 0.
    while (!track.queue.empty() && to >= entry->switchTime_) {
        // A switch time already behind the entry's clock means switching now, without turning the
        // clock back.
        const float at = std::max(entry->switchTime_, entry->trackTime_);
        // Events up to the switch are collected before StartNext queues the End notice, so they
        // reach listeners first.
        Collect(*entry, at);
        entry->trackTime_ = at;
        const float left = to - at;
        StartNext(track);
        entry = track.current.get();
        to = left;
    }
    Collect(*entry, to);
    entry->trackTime_ = to;
}

void AnimationState::Collect(TrackEntry& entry, float to) {
    const double from = entry.cursor_;
    const bool open = entry.cursorOpen_;
    // Nothing is delivered when the clock stands still or was set back. The cursor stays put in
    // that case, so stretches already reported are not reported again.
    if (to < from || (to == from && !open)) {
        return;
    }
    // The window excludes its start and includes its end, so a moment on the border of two updates
    // is reported once. An open cursor also takes in the start itself.
    const auto passed = [&](double t) { return (t > from || (open && t == from)) && t <= to; };
    const Animation& animation = *entry.animation_;
    const double duration = animation.duration;
    // A looping animation without length is handled here too, as the division below needs a
    // positive duration.
    if (!entry.loop_ || duration <= 0) {
        for (const Event& event : animation.events) {
            if (passed(event.time)) {
                // Drain looks at the event pointer first, so the Start kind given here is just a
                // filler.
                pending_.push_back({&entry, EntryNotice::Start, &event});
            }
        }
        if (passed(duration)) {
            pending_.push_back({&entry, EntryNotice::Complete, nullptr});
        }
    } else {
        const double lastPass = std::floor(to / duration);
        // Looping over a duration of 1 from 0.8 to 2.3 visits passes 0 to 2: Complete comes at 1
        // and 2, and an event at 0.5 fires once, at 1.5. If the step reaches pass 1000, the loop
        // starts no earlier than pass 900.
        const double firstPass = std::max(std::floor(std::max(from, 0.0) / duration), lastPass - kMaxPassesPerUpdate);
        for (double pass = firstPass; pass <= lastPass; ++pass) {
            const double start = pass * duration;
            for (const Event& event : animation.events) {
                if (passed(start + event.time)) {
                    pending_.push_back({&entry, EntryNotice::Start, &event});
                }
            }
            if (passed(start + duration)) {
                pending_.push_back({&entry, EntryNotice::Complete, nullptr});
            }
        }
    }
    entry.cursor_ = to;
    entry.cursorOpen_ = false;
}

bool AnimationState::Apply(Skeleton& skeleton) const {
    // Compares the shared pointers, so a skeleton built from a separate copy of equal data is
    // refused as well.
    if (skeleton.sharedData() != data_) {
        spdlog::error("skeleton {}: animations applied to a skeleton of {}", data_->name, skeleton.data().name);
        return false;
    }
    // Animations write only the bones and slots they have keys for, so without this reset, values
    // from earlier poses would linger. Tracks then apply in rising order, and where two set the
    // same property the higher track wins.
    skeleton.SetToSetupPose();
    for (const Track& track : tracks_) {
        if (track.current) {
            track.current->animation_->Apply(skeleton, track.current->animationTime());
        }
    }
    return true;
}

int AnimationState::AddListener(Listener listener) {
    // During a drain the listener goes to a side list, since growing listeners_ could move the
    // very callback that is running.
    listener.id = nextListenerId_++;
    const int id = listener.id;
    (draining_ ? addedListeners_ : listeners_).push_back(std::move(listener));
    return id;
}

int AnimationState::AddEventListener(EventListener listener) {
    return AddListener({0, std::move(listener), nullptr});
}

int AnimationState::AddEntryListener(EntryListener listener) {
    return AddListener({0, nullptr, std::move(listener)});
}

void AnimationState::RemoveListener(int id) {
    for (auto* list : {&listeners_, &addedListeners_}) {
        for (Listener& listener : *list) {
            if (listener.id == id) {
                listener.removed = true;
            }
        }
    }
    // While draining, the listener is only marked and skipped; erasing it would shift the list
    // under the loop that is walking it.
    if (!draining_) {
        std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
    }
}

void AnimationState::Drain() {
    if (draining_) {
        return;  // the drain already running delivers what was just queued
    }
    draining_ = true;
    // Callbacks may queue more notices, so this goes by index with a fresh size check and works on
    // a copy of the notice, which survives pending_ being reallocated.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Notice notice = pending_[i];
        for (std::size_t j = 0; j < listeners_.size(); ++j) {
            const Listener& listener = listeners_[j];
            if (listener.removed) {
                continue;
            }
            if (notice.event != nullptr) {
                if (listener.onEvent) {
                    listener.onEvent(*notice.entry, *notice.event);
                }
            } else if (listener.onEntry) {
                listener.onEntry(*notice.entry, notice.kind);
            }
        }
        // Listeners added during a notice join after it and hear the following ones.
        if (!addedListeners_.empty()) {
            std::move(addedListeners_.begin(), addedListeners_.end(), std::back_inserter(listeners_));
            addedListeners_.clear();
        }
    }
    pending_.clear();
    // No notice refers to the retired entries any more, so they can be reused; those beyond the
    // spare limit are destroyed by the clear below.
    for (auto& entry : retired_) {
        if (spare_.size() < kSpareEntries) spare_.push_back(std::move(entry));
    }
    retired_.clear();
    retiredData_.clear();
    std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
    draining_ = false;
}

}  // namespace skeleton
