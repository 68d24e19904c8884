#pragma once

#include "platform/adnet/RewardedAdNetwork.h"

#include <memory>

namespace adnet {

/// The ad networks a build offers, as a world service: a primary network, tried first, and a
/// secondary one for the audiences it serves. Either may be absent.
struct AdNetworks {
    std::shared_ptr<RewardedAdNetwork> primary;
    std::shared_ptr<RewardedAdNetwork> secondary;
};

}  // namespace adnet
