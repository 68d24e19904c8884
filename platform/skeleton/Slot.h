#pragma once

#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/Color.h"

namespace skeleton {

/// A slot of a posed skeleton: its colour and the attachment it shows now.
struct Slot {
    int bone = 0;
    Color color;
    /// Key of the attachment shown (index into the slot's attachment names), -1 for none.
    int attachmentKey = -1;
    /// The attachment shown, resolved through the skeleton's skins; null when nothing is shown.
    const Attachment* attachment = nullptr;
};

}  // namespace skeleton
