/*
 * Keeps handlers in one list under increasing ids, with an optional owning component whose
 * destruction retires its handler before the next run.
 */
#include "platform/ui/UiEvent.h"

#include <algorithm>

namespace ui {

int UiEvent::AddListener(Handler handler) {
    listeners_.push_back({nextId_, false, nullptr, std::move(handler)});
    return nextId_++;
}

int UiEvent::AddListener(engine::Component& owner, Handler handler) {
    listeners_.push_back({nextId_, true, engine::Ref<engine::Component>(&owner), std::move(handler)});
    return nextId_++;
}

void UiEvent::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void UiEvent::RemoveAllListeners() { listeners_.clear(); }

void UiEvent::Invoke() {
    std::erase_if(listeners_, [](const Listener& l) { return l.owned && !l.owner; });
    // Handlers may change listeners_, so the loop walks a copy: one removed by an earlier handler
    // still runs this time.
    const std::vector<Listener> now = listeners_;
    for (const Listener& l : now) {
        if (l.owned && !l.owner) continue;  // its owner went during an earlier handler
        if (l.handler) l.handler();
    }
}

}  // namespace ui
