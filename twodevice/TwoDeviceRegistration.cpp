#include "twodevice/TwoDeviceRegistration.h"

#include "twodevice/CheckBtIsClient.h"
#include "twodevice/DeviceBt.h"
#include "twodevice/GBtScr.h"
#include "twodevice/RefreshBtScr.h"
#include "twodevice/WaitToConnectScr.h"

namespace holdout {

void RegisterTwoDevice(engine::Registry& registry) {
    GBtScr::Register(registry);
    DeviceBt::Register(registry);
    RefreshBtScr::Register(registry);
    WaitToConnectScr::Register(registry);
    CheckBtIsClient::Register(registry);
}

}  // namespace holdout
