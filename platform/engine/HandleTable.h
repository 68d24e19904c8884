#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Handled;

/// Generational slots behind every weak handle. Killing a slot bumps its generation, so every
/// handle that still names it reads "none" from that moment; the slot is reused only after the
/// object's memory is gone.
class HandleTable {
public:
    struct Id {
        std::uint32_t index = UINT32_MAX;
        std::uint32_t generation = 0;
        bool operator==(const Id&) const = default;
    };

    Id Acquire(Handled* target);
    /// The target reads as gone from now on; the slot stays reserved until Release.
    void Kill(Id id);
    /// The target's memory is gone: the slot may be handed out again.
    void Release(Id id);

    Handled* Get(Id id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.target : nullptr;
    }

    std::size_t live() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        Handled* target = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

/// Base of everything a weak handle can name: scene objects and components.
class Handled {
public:
    Handled() = default;
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;
    virtual ~Handled() = default;

    HandleTable* handleTable() const { return table_; }
    HandleTable::Id handleId() const { return id_; }
    /// False from the moment the object is destroyed (not just when its memory goes).
    bool alive() const { return table_ != nullptr && table_->Get(id_) == this; }

protected:
    void BindHandle(HandleTable& table) {
        table_ = &table;
        id_ = table.Acquire(this);
    }
    /// Names no slot any more (the slot was released; the object waits to be bound again).
    void UnbindHandle() {
        table_ = nullptr;
        id_ = {};
    }

private:
    HandleTable* table_ = nullptr;
    HandleTable::Id id_;
};

}  // namespace engine
