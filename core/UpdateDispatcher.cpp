#include "core/UpdateDispatcher.h"

#include "core/ManagedUpdate.h"
#include "platform/engine/GameObject.h"

#include <algorithm>

namespace holdout {

void UpdateDispatcher::Add(ManagedUpdate& component) { list_.emplace_back(&component); }

void UpdateDispatcher::Update() {
    // Components registered during this pass wait for the next frame, as an engine hook would.
    const std::size_t n = list_.size();
    bool anyGone = false;
    for (std::size_t i = 0; i < n; ++i) {
        ManagedUpdate* c = list_[i].get();
        if (c == nullptr) {
            anyGone = true;
            continue;
        }
        if (c->isActiveAndEnabled()) c->UpdateMe();
    }
    // Forget the destroyed ones now and then, so the list does not grow without end.
    if (anyGone && list_.size() > 256) {
        list_.erase(std::remove_if(list_.begin(), list_.end(), [](const auto& r) { return !r; }), list_.end());
    }
}

void UpdateDispatcher::Register(engine::Registry& r) { r.Add<UpdateDispatcher>("UpdateDispatcher"); }

}  // namespace holdout
