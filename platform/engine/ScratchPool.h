#pragma once

#include <utility>
#include <vector>

namespace engine {

/// Spare vectors for work lists that live for one call (the stack of a tree walk, a batch taken
/// from a queue), so that a steady frame allocates nothing. A call borrows one and gives it back,
/// emptied, when its lease ends; a call that runs again inside the first one (a hook that destroys
/// or creates more) borrows another, so nested borrowers never share a vector. Once every depth has
/// been reached once the vectors have their room.
template <class T>
class ScratchPool {
public:
    class Lease {
    public:
        explicit Lease(ScratchPool& pool) : pool_(&pool) {
            if (!pool.spares_.empty()) {
                items_ = std::move(pool.spares_.back());
                pool.spares_.pop_back();
            }
        }
        ~Lease() {
            items_.clear();
            pool_->spares_.push_back(std::move(items_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() { return items_; }
        std::vector<T>* operator->() { return &items_; }

    private:
        ScratchPool* pool_;
        std::vector<T> items_;
    };

    Lease Borrow() { return Lease(*this); }
    /// Vectors waiting to be borrowed (all of them, between calls).
    std::size_t spares() const { return spares_.size(); }

private:
    std::vector<std::vector<T>> spares_;
};

}  // namespace engine
