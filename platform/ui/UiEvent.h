#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <vector>

namespace ui {

/// A list of handlers that an interface event runs in the order they were added.
class UiEvent {
public:
    using Handler = std::function<void()>;

    /// Returns an id for RemoveListener.
    int AddListener(Handler handler);
    /// A handler that belongs to a component: dropped once that component is destroyed.
    int AddListener(engine::Component& owner, Handler handler);
    void RemoveListener(int id);
    void RemoveAllListeners();
    /// Runs the handlers present when it starts; handlers added meanwhile run next time.
    void Invoke();
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    struct Listener {
        int id = 0;
        bool owned = false;
        engine::Ref<engine::Component> owner;
        Handler handler;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace ui
