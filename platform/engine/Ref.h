#pragma once

#include "platform/engine/HandleTable.h"

#include <type_traits>

namespace engine {

/// A weak reference to a scene object or a component. Reads as none (nullptr) from the moment
/// its target is destroyed; it never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, a reference is set from a pointer
        if (target != nullptr && target->handleTable() != nullptr) {
            table_ = target->handleTable();
            id_ = target->handleId();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        static_assert(std::is_base_of_v<Handled, T>, "a Ref names an object or a component");
        if (table_ == nullptr) return nullptr;
        return static_cast<T*>(table_->Get(id_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset() { table_ = nullptr; id_ = {}; }

private:
    HandleTable* table_ = nullptr;
    HandleTable::Id id_;
};

}  // namespace engine
