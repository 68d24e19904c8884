#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScratchPool.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

/// Delayed and repeating calls of components' operations by name, on game time. Due calls run in
/// due time, then scheduling order; a call scheduled while the due calls run waits for the next
/// pass even when it is due already. A call whose component is gone is dropped.
class Scheduler {
public:
    void Schedule(Component& target, const MethodInfo& method, double due, float repeat);
    void Cancel(const Component& target);
    void Cancel(const Component& target, std::string_view method);
    bool IsPending(const Component& target) const;
    bool IsPending(const Component& target, std::string_view method) const;
    /// The component's memory is about to go: drop its calls.
    void Forget(const Component& target);

    /// Moves every pending call by `seconds`, so each keeps the time it had left when the clock jumps.
    void Shift(double seconds);

    /// Runs every call due at `now` that was scheduled before this pass began.
    void RunDue(double now);

    std::size_t pending() const { return live_; }

private:
    struct Entry {
        Ref<Component> target;
        const Component* owner = nullptr;  ///< key into byOwner_, valid while the entry lives
        const MethodInfo* method = nullptr;
        double due = 0;
        float repeat = -1;  ///< seconds between repeats; negative for a one-shot call
        std::uint64_t seq = 0;
        bool cancelled = false;
    };
    struct HeapItem {
        double due;
        std::uint64_t seq;
        std::uint32_t entry;
    };
    static bool Later(const HeapItem& a, const HeapItem& b) {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
    using ByOwner = std::unordered_map<const Component*, std::vector<std::uint32_t>>;
    /// The owner's list of entries, made (from a spare node when there is one) if it had none.
    std::vector<std::uint32_t>& ListOf(const Component* owner);
    /// Takes the owner's list out of the map, keeping its node and room for the next owner.
    void DropList(ByOwner::iterator it);
    void Push(std::uint32_t index);
    void Free(std::uint32_t index);
    template <class F>
    void ForEachPending(const Component& target, F&& f) const;

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeEntries_;
    std::vector<HeapItem> heap_;
    ByOwner byOwner_;
    std::vector<ByOwner::node_type> spareLists_;
    ScratchPool<HeapItem> heapScratch_;
    std::uint64_t nextSeq_ = 0;
    std::size_t live_ = 0;
};

}  // namespace engine
