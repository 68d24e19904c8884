/*
 * Passes one registry to the Register of each ad component in turn.
 */
#include "ads/AdsRegistration.h"

#include "ads/AdmobMediator.h"
#include "ads/SponsorCardScr.h"

namespace holdout {

void RegisterAds(engine::Registry& registry) {
    AdmobMediator::Register(registry);
    SponsorCardScr::Register(registry);
}

}  // namespace holdout
