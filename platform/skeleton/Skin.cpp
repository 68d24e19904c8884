/*
 * Sparse lookup of attachments by slot and key, in nested lists that grow on demand.
 */
#include "platform/skeleton/Skin.h"

#include <cstddef>

namespace skeleton {

const Attachment* Skin::Get(int slot, int key) const {
    if (slot < 0 || key < 0 || static_cast<std::size_t>(slot) >= attachments.size()) {
        return nullptr;
    }
    const auto& keys = attachments[static_cast<std::size_t>(slot)];
    if (static_cast<std::size_t>(key) >= keys.size() || !keys[static_cast<std::size_t>(key)]) {
        return nullptr;
    }
    // Points into the skin's own storage: a later Set that lengthens this slot's key list can
    // leave it dangling.
    return &*keys[static_cast<std::size_t>(key)];
}

void Skin::Set(int slot, int key, Attachment attachment) {
    if (slot < 0 || key < 0) {
        return;
    }
    if (static_cast<std::size_t>(slot) >= attachments.size()) {
        attachments.resize(static_cast<std::size_t>(slot) + 1);
    }
    auto& keys = attachments[static_cast<std::size_t>(slot)];
    if (static_cast<std::size_t>(key) >= keys.size()) {
        // Setting key 3 in an empty list leaves keys 0 to 2 as empty optionals, which Get reports
        // as null.
        keys.resize(static_cast<std::size_t>(key) + 1);
    }
    keys[static_cast<std::size_t>(key)] = std::move(attachment);
}

}  // namespace skeleton
