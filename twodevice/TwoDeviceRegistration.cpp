#include "twodevice/TwoDeviceRegistration.h"

#include "twodevice/GBtScr.h"

namespace holdout {

void RegisterTwoDevice(engine::Registry& registry) { GBtScr::Register(registry); }

}  // namespace holdout
