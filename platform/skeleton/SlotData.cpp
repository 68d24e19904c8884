/*
 * Maps an attachment name to its key by linear search; with duplicates, the first index wins.
 */
#include "platform/skeleton/SlotData.h"

#include <algorithm>

namespace skeleton {

int SlotData::FindAttachmentKey(std::string_view attachmentName) const {
    const auto it = std::find(attachmentNames.begin(), attachmentNames.end(), attachmentName);
    return it == attachmentNames.end() ? -1 : static_cast<int>(it - attachmentNames.begin());
}

}  // namespace skeleton
