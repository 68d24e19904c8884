#pragma once

#include "platform/skeleton/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace skeleton {

/// A place on a bone where one attachment at a time is drawn. Slots draw in the order of the skeleton's slot list.
struct SlotData {
    std::string name;
    int bone = 0;
    Color color;
    /// Every attachment name that some skin gives this slot; an attachment key is an index into this list.
    std::vector<std::string> attachmentNames;
    /// Key of the attachment shown in the setup pose, -1 for none.
    int attachment = -1;

    /// The key of an attachment name of this slot, or -1.
    int FindAttachmentKey(std::string_view attachmentName) const;
};

}  // namespace skeleton
