#pragma once

#include "platform/skeleton/Attachment.h"

#include <optional>
#include <string>
#include <vector>

namespace skeleton {

/// A named set of attachments: for each slot, which attachment each attachment key shows.
/// A skeleton looks an attachment up in its current skin first, then in the "default" skin.
struct Skin {
    std::string name;
    /// attachments[slot][key]; slots and keys past the end of the lists have nothing in this skin.
    std::vector<std::vector<std::optional<Attachment>>> attachments;

    /// The attachment this skin gives slot under key, or null.
    const Attachment* Get(int slot, int key) const;
    void Set(int slot, int key, Attachment attachment);
};

}  // namespace skeleton
