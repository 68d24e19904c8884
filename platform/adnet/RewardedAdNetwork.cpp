/*
 * Carries ad events to the listener: Post appends under the mutex, Poll takes the whole queue, and
 * Deliver picks the callback.
 */
#include "platform/adnet/RewardedAdNetwork.h"

namespace adnet {

void RewardedAdNetwork::Post(Event event) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(event));
}

void RewardedAdNetwork::Poll() {
    {
        // An empty deque allocates: none is made when there is nothing to deliver.
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
    }
    std::deque<Event> batch;
    {
        std::lock_guard lock(mutex_);
        // The swap lets the callbacks run with the mutex released; one that led to Post on this
        // thread would otherwise lock it twice.
        batch.swap(queue_);
    }
    for (const Event& event : batch) Deliver(event);
}

void RewardedAdNetwork::Deliver(const Event& event) const {
    const Listener& l = listener_;
    switch (event.kind) {
        case EventKind::Loaded:
            // Calling an empty std::function throws, hence the test before each callback.
            if (l.onLoaded) l.onLoaded(event.unit);
            break;
        case EventKind::FailedToLoad:
            if (l.onFailedToLoad) l.onFailedToLoad(event.unit, event.reason);
            break;
        case EventKind::Rewarded:
            if (l.onRewarded) l.onRewarded(event.unit);
            break;
        case EventKind::Closed:
            if (l.onClosed) l.onClosed(event.unit);
            break;
    }
}

}  // namespace adnet
