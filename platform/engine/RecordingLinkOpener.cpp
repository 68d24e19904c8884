/*
 * Logs and stores the address handed to it, then reports success although nothing is opened.
 */
#include "platform/engine/RecordingLinkOpener.h"

#include <spdlog/spdlog.h>

namespace engine {

bool RecordingLinkOpener::OpenWebAddress(const std::string& address) {
    spdlog::info("link: {} (not opened without a window)", address);
    opened_.push_back(address);
    return true;
}

}  // namespace engine
