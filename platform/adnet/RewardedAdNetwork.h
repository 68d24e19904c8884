#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace adnet {

/// A network of rewarded video ads. Ads are asked for by ad unit: a unit is loaded, then shown once;
/// a shown ad reports the reward (only when the viewer watched it to the end) and its close.
///
/// Whatever thread a network works on, everything it reports waits in a queue until Poll(), which
/// delivers it to the listener on the calling thread: the game calls Poll() once per frame on its
/// main thread.
class RewardedAdNetwork {
public:
    /// What a network reports, each with the ad unit concerned. Any member may be left empty.
    struct Listener {
        std::function<void(const std::string& unit)> onLoaded;
        /// The reason is for the log.
        std::function<void(const std::string& unit, const std::string& reason)> onFailedToLoad;
        std::function<void(const std::string& unit)> onRewarded;
        std::function<void(const std::string& unit)> onClosed;
    };

    RewardedAdNetwork() = default;
    virtual ~RewardedAdNetwork() = default;
    RewardedAdNetwork(const RewardedAdNetwork&) = delete;
    RewardedAdNetwork& operator=(const RewardedAdNetwork&) = delete;

    void setListener(Listener listener) { listener_ = std::move(listener); }

    /// Starts the network with the application's key (empty when it needs none).
    virtual void Initialise(const std::string& appKey) = 0;
    /// Asks for an ad of the unit; answered later by loaded or failed-to-load.
    virtual void Load(const std::string& unit) = 0;
    /// Shows the unit's loaded ad, which is used up; false, and nothing reported, when the unit has
    /// none loaded or another ad is on screen.
    virtual bool Show(const std::string& unit) = 0;

    /// Delivers everything reported since the last call, in order, on the calling thread. What the
    /// listener's callbacks cause (a new load, say) is delivered by the next Poll().
    void Poll();

protected:
    enum class EventKind { Loaded, FailedToLoad, Rewarded, Closed };
    struct Event {
        EventKind kind = EventKind::Loaded;
        std::string unit;
        std::string reason;
    };

    /// Queues an event for the next Poll(); safe from any thread.
    void Post(Event event);

private:
    void Deliver(const Event& event) const;

    Listener listener_;
    std::mutex mutex_;
    std::deque<Event> queue_;
};

}  // namespace adnet
