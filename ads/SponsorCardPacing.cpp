/*
 * Computes the wait left after the last card, never less than zero.
 */
#include "ads/SponsorCardPacing.h"

#include <algorithm>

namespace holdout {

double SponsorCardPacing::SecondsToWait(double now) const {
    if (!lastShown_) return 0.0;
    return std::max(0.0, *lastShown_ + kSecondsBetweenCards - now);
}

}  // namespace holdout
