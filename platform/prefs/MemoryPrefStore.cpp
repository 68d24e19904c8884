/*
 * Copies the current entries aside on each successful Save and, while a failure reason is set,
 * leaves that copy alone and returns false.
 */
#include "platform/prefs/MemoryPrefStore.h"

#include <utility>

namespace prefs {

bool MemoryPrefStore::Save() {
    ++saveCount_;
    if (!saveFailure_.empty()) {
        lastError_ = saveFailure_;
        return false;
    }
    saved_ = values();
    lastError_.clear();
    return true;
}

std::string MemoryPrefStore::lastError() const {
    return lastError_;
}

void MemoryPrefStore::setSaveFailure(std::string reason) {
    saveFailure_ = std::move(reason);
}

}  // namespace prefs
