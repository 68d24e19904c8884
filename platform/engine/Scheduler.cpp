/*
 * Keeps calls in reusable slots, with a heap of slot indices ordered by due time and a list of
 * slots per component. Schedule fills a slot and pushes a heap item; RunDue pops the due items,
 * then frees or re-arms their slots and makes the calls. Cancel and Forget merely flag slots,
 * leaving the heap alone, so a flagged slot is freed when its item comes due. A sequence number
 * shared by slot and item breaks ties and shows whether the two still belong together.
 */
#include "platform/engine/Scheduler.h"

#include "platform/engine/Assert.h"
#include "platform/engine/Component.h"

#include <algorithm>

namespace engine {

void Scheduler::Schedule(Component& target, const MethodInfo& method, double due, float repeat) {
    std::uint32_t index;
    if (!freeEntries_.empty()) {
        index = freeEntries_.back();
        freeEntries_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    entries_[index] = Entry{Ref<Component>(&target), &target, &method, due, repeat, nextSeq_++, false};
    ListOf(&target).push_back(index);
    ++live_;
    Push(index);
}

std::vector<std::uint32_t>& Scheduler::ListOf(const Component* owner) {
    if (auto it = byOwner_.find(owner); it != byOwner_.end()) return it->second;
    if (spareLists_.empty()) return byOwner_[owner];
    ByOwner::node_type node = std::move(spareLists_.back());
    spareLists_.pop_back();
    // A node's key may be changed only while it is outside the map.
    node.key() = owner;
    node.mapped().clear();
    return byOwner_.insert(std::move(node)).position->second;
}

void Scheduler::DropList(ByOwner::iterator it) { spareLists_.push_back(byOwner_.extract(it)); }

void Scheduler::Push(std::uint32_t index) {
    const Entry& e = entries_[index];
    heap_.push_back({e.due, e.seq, index});
    // The standard heap puts the greatest item first, so comparing with Later brings the earliest
    // to the front; of two due at 2.0, seq 3 comes before seq 5.
    std::push_heap(heap_.begin(), heap_.end(), Later);
}

void Scheduler::Free(std::uint32_t index) {
    // Freed twice, the entry would be handed out to two calls at once.
    HOLDOUT_ASSERT(entries_[index].method != nullptr, "a call's entry is freed once");
    if (auto it = byOwner_.find(entries_[index].owner); it != byOwner_.end()) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), index), list.end());
        if (list.empty()) DropList(it);
    }
    entries_[index].owner = nullptr;
    entries_[index].target.reset();
    entries_[index].method = nullptr;
    freeEntries_.push_back(index);
    --live_;
}

// Visits the component's live calls until f returns false.
template <class F>
void Scheduler::ForEachPending(const Component& target, F&& f) const {
    auto it = byOwner_.find(&target);
    if (it == byOwner_.end()) return;
    for (std::uint32_t i : it->second) {
        const Entry& e = entries_[i];
        // Lists are keyed by address, so the weak reference must confirm that the call belongs to
        // this component and not to an earlier one at the same address.
        if (e.method == nullptr || e.cancelled || e.target.get() != &target) continue;
        if (!f(i, e)) return;
    }
}

void Scheduler::Cancel(const Component& target) {
    ForEachPending(target, [this](std::uint32_t i, const Entry&) {
        entries_[i].cancelled = true;
        return true;
    });
}

void Scheduler::Cancel(const Component& target, std::string_view method) {
    ForEachPending(target, [this, method](std::uint32_t i, const Entry& e) {
        if (e.method->name == method) entries_[i].cancelled = true;
        return true;
    });
}

bool Scheduler::IsPending(const Component& target) const {
    bool found = false;
    ForEachPending(target, [&](std::uint32_t, const Entry&) {
        found = true;
        return false;
    });
    return found;
}

bool Scheduler::IsPending(const Component& target, std::string_view method) const {
    bool found = false;
    ForEachPending(target, [&](std::uint32_t, const Entry& e) {
        if (e.method->name == method) found = true;
        return !found;
    });
    return found;
}

void Scheduler::Forget(const Component& target) {
    auto it = byOwner_.find(&target);
    if (it == byOwner_.end()) return;
    for (std::uint32_t i : it->second) {
        entries_[i].cancelled = true;
        // With the owner cleared, a later Free cannot touch the list of a new component that gets
        // the same address.
        entries_[i].owner = nullptr;
    }
    DropList(it);
}

void Scheduler::Shift(double seconds) {
    // Slots and heap items each hold the due time and must move together, since a repeat is
    // re-armed from the slot's copy.
    for (Entry& e : entries_) e.due += seconds;
    for (HeapItem& item : heap_) item.due += seconds;
    // Rounding may make two different times equal, and equal times go by scheduling order.
    std::make_heap(heap_.begin(), heap_.end(), Later);
}

void Scheduler::RunDue(double now) {
    // Calls scheduled from here on get this number or a higher one, which is how the loop tells
    // them from older calls.
    const std::uint64_t passStart = nextSeq_;
    auto deferredLease = heapScratch_.Borrow();
    std::vector<HeapItem>& deferred = *deferredLease;  // due, but scheduled during this pass
    while (!heap_.empty() && heap_.front().due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        const HeapItem item = heap_.back();
        heap_.pop_back();
        Entry& e = entries_[item.entry];
        // A reused slot has a new seq, so an item left from its earlier call no longer matches.
        if (e.seq != item.seq || e.method == nullptr) continue;  // stale heap item
        if (e.seq >= passStart) {
            deferred.push_back(item);
            continue;
        }
        Component* target = e.target.get();
        if (e.cancelled || target == nullptr) {
            Free(item.entry);
            continue;
        }
        // Copied out first: Free clears the slot, and the call itself may schedule more and
        // reallocate entries_, leaving e dangling.
        const MethodInfo* method = e.method;
        if (e.repeat >= 0) {
            // Re-armed before the call, so the call may cancel itself.
            e.due += e.repeat;
            // The new seq puts the repeat past passStart, so it runs at most once a pass, even
            // with a repeat of 0. Due at 1.0 with a repeat of 0.5, a pass at 2.0 runs it once and
            // leaves it due at 1.5 for the next pass.
            e.seq = nextSeq_++;
            Push(item.entry);
        } else {
            // Freed before the call, so a one-shot method no longer finds itself pending and may
            // schedule itself again.
            Free(item.entry);
        }
        method->call(*target, CallArgument{});
    }
    // Put back only after the loop; pushed back inside it, they would be popped again without end.
    for (const HeapItem& item : deferred) {
        heap_.push_back(item);
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }
    // Drop cancelled or orphaned entries lazily once they make up most of the heap.
    if (heap_.size() > 1024 && heap_.size() > 2 * live_ + 64) {
        std::vector<HeapItem> kept;
        kept.reserve(live_);
        for (const HeapItem& item : heap_) {
            const Entry& e = entries_[item.entry];
            if (e.seq == item.seq && e.method != nullptr) kept.push_back(item);
        }
        heap_ = std::move(kept);
        std::make_heap(heap_.begin(), heap_.end(), Later);
    }
}

}  // namespace engine
