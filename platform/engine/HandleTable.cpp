/*
 * Hands out numbered slots in the order Acquire, Kill, Release, so that an index returns to the
 * free list only after its old ids have stopped matching.
 */
#include "platform/engine/HandleTable.h"

#include "platform/engine/Assert.h"

namespace engine {

HandleTable::Id HandleTable::Acquire(Handled* target) {
    HOLDOUT_ASSERT(target != nullptr, "a handle names something");
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.target = target;
    return {index, s.generation};
}

void HandleTable::Kill(Id id) {
    if (id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    // A stale id, or a second Kill with the same one, changes nothing.
    if (s.generation != id.generation) return;
    ++s.generation;
    // After 4294967295 the counter wraps to 0, the generation of a default Id.
    if (s.generation == 0) s.generation = 1;  // 0 never names a live slot
}

void HandleTable::Release(Id id) {
    if (id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    HOLDOUT_ASSERT(s.generation != id.generation, "release a slot only after killing it");
    s.target = nullptr;
    free_.push_back(id.index);
}

}  // namespace engine
