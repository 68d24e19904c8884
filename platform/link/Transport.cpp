/*
 * Collects events from any thread in a locked queue and hands them to the listener on the polling
 * thread. Poll() runs Pump() first, moves a batch out under the lock, and delivers it after
 * unlocking, so a callback may Post() without deadlock.
 */
#include "platform/link/Transport.h"

#include <algorithm>

namespace devicelink {

void Transport::Post(Event event) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(event));
}

std::size_t Transport::messagesWaiting() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(queue_.begin(), queue_.end(), [](const Event& e) { return std::holds_alternative<Message>(e); }));
}

void Transport::Poll() {
    Pump();
    {
        // An empty deque allocates: none is made when there is nothing to deliver.
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
    }
    std::deque<Event> batch;
    {
        std::lock_guard lock(mutex_);
        std::size_t messages = 0;
        while (!queue_.empty()) {
            // The message over the limit stays at the front and holds back whatever follows, which
            // keeps the order. With 20 messages and then a Disconnected, one call delivers 16 and
            // the next delivers 4 and the Disconnected.
            if (std::holds_alternative<Message>(queue_.front()) && ++messages > kMessagesPerPoll) break;
            batch.push_back(std::move(queue_.front()));
            queue_.pop_front();
        }
    }
    for (Event& event : batch) Deliver(event);
}

void Transport::Deliver(Event& event) const {
    struct Visitor {
        const Listener& l;
        void operator()(Connected&) const {
            if (l.onConnected) l.onConnected();
        }
        void operator()(Disconnected&) const {
            if (l.onDisconnected) l.onDisconnected();
        }
        void operator()(ConnectFailed& e) const {
            // One failure can make three calls: the refusal, if there was one, then the kind, then
            // the reason.
            if (e.refusal != Refusal::None && l.onRefused) l.onRefused(e.refusal);
            if (l.onJoinFailed) l.onJoinFailed(e.failure);
            if (l.onConnectFailed) l.onConnectFailed(e.reason);
        }
        void operator()(DeviceFound& e) const {
            if (l.onDeviceFound) l.onDeviceFound(e.device);
        }
        void operator()(Message& e) const {
            if (l.onMessage) l.onMessage(e.bytes);
        }
    };
    std::visit(Visitor{listener_}, event);
}

}  // namespace devicelink
