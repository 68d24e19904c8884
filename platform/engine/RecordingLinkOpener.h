#pragma once

#include "platform/engine/LinkOpener.h"

#include <string>
#include <vector>

namespace engine {

/// The headless link opener: opens nothing, keeps every address that would have been opened.
class RecordingLinkOpener final : public LinkOpener {
public:
    /// The addresses that passed the check, in order.
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    bool OpenWebAddress(const std::string& address) override;

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
