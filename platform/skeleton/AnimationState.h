#pragma once

#include "platform/skeleton/Event.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/TrackEntry.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skeleton {

class Skeleton;

/// What happened to a track entry.
enum class EntryNotice {
    /// It became the track's current entry.
    Start,
    /// A full pass ended (each pass of a looping entry; once for another).
    Complete,
    /// It stopped being current: replaced, cleared, or followed by the next entry of its queue.
    End,
};

/// Plays animations on numbered tracks. Each track has a current entry and a queue; higher tracks are applied over
/// lower ones. Events, completions, starts and ends go to listeners in the order they happen.
///
/// Listeners run after the state has finished changing (at the end of Update, SetAnimation, AddAnimation,
/// ClearTrack...), so they may call any function of the state; what they change is delivered after the notices
/// already waiting. An entry stays valid while notices about it are being delivered.
class AnimationState {
public:
    static constexpr int kMaxTracks = 16;
    using EventListener = std::function<void(const TrackEntry&, const Event&)>;
    using EntryListener = std::function<void(const TrackEntry&, EntryNotice)>;

    /// Throws std::invalid_argument for null data.
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    AnimationState(AnimationState&&) = default;
    AnimationState& operator=(AnimationState&&) = default;

    const SkeletonData& data() const { return *data_; }
    /// Clears every track (ending its entry) and plays animations of data from now on. Listeners and the time
    /// scale stay.
    void SetData(std::shared_ptr<const SkeletonData> data);

    /// Plays the named animation on track at once, replacing the current entry and dropping the queue.
    /// An unknown name or a track outside 0..kMaxTracks-1 is logged and changes nothing; returns null then.
    /// The entry returned stays valid until it ends.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    /// Queues the named animation on track: it starts delay seconds after the entry before it ends (a looping one:
    /// at the end of the pass in progress when it takes its turn), or at once on an empty track (after delay).
    /// Errors as for SetAnimation.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    /// Ends the current entry of track and drops its queue; the track is empty afterwards.
    void ClearTrack(int track);
    void ClearTracks();

    /// The current entry of track, or null when the track is empty (or out of range).
    TrackEntry* current(int track);
    const TrackEntry* current(int track) const;
    /// How many entries wait in track's queue.
    int queued(int track) const;

    /// Speed of every track: 1 normal, 0 frozen. Negative or NaN values count as 0.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    /// Advances every track by dt seconds times the time scale, starts queued entries that are due and delivers
    /// the notices of events passed on the way (on every pass of a loop).
    void Update(float dt);
    /// Poses skeleton: setup pose, then every track's current entry from track 0 up. False (and logged) when the
    /// skeleton is built from other data.
    bool Apply(Skeleton& skeleton) const;

    /// Returns an id for RemoveListener.
    int AddEventListener(EventListener listener);
    int AddEntryListener(EntryListener listener);
    void RemoveListener(int id);

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::vector<std::unique_ptr<TrackEntry>> queue;
    };
    struct Notice {
        TrackEntry* entry;
        /// Unused for an event.
        EntryNotice kind;
        /// Set for an event, null for an entry notice.
        const Event* event;
    };
    struct Listener {
        int id;
        EventListener onEvent;
        EntryListener onEntry;
        bool removed = false;
    };

    const Animation* FindAnimation(std::string_view name);
    /// The track, created on first use; null (logged) outside 0..kMaxTracks-1.
    Track* TrackAt(int track);
    /// A fresh entry for name on track, or null (logged) when either does not exist.
    std::unique_ptr<TrackEntry> NewEntry(int track, std::string_view name, bool loop);
    void Retire(std::unique_ptr<TrackEntry> entry, bool started);
    void Begin(Track& track, std::unique_ptr<TrackEntry> entry);
    void StartNext(Track& track);
    void UpdateTrack(Track& track, float dt);
    /// Queues the events and completions of entry from its cursor up to track time to.
    void Collect(TrackEntry& entry, float to);
    int AddListener(Listener listener);
    void Drain();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1;
    std::vector<Listener> listeners_;
    std::vector<Listener> addedListeners_;
    int nextListenerId_ = 1;
    std::vector<Notice> pending_;
    /// Entries that have ended, kept until the notices about them are delivered.
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    /// Retired entries kept for the next animations started, so that switching allocates nothing.
    static constexpr std::size_t kSpareEntries = 4;
    std::vector<std::unique_ptr<TrackEntry>> spare_;
    /// Data replaced by SetData, kept while notices may still point into it.
    std::vector<std::shared_ptr<const SkeletonData>> retiredData_;
    bool draining_ = false;
    /// Missing animation names already logged, so a caller asking every frame does not flood the log.
    std::vector<std::string> reported_;
};

}  // namespace skeleton
