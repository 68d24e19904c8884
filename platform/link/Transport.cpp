#include "platform/link/Transport.h"

namespace devicelink {

void Transport::Post(Event event) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(event));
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
        batch.swap(queue_);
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
