/*
 * Gives the interface's virtual destructor a single definition outside the header.
 */
#include "core/RewardedAds.h"

namespace holdout {

RewardedAds::~RewardedAds() = default;

}  // namespace holdout
