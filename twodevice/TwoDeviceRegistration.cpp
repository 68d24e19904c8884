/*
 * Adds the two-device component types to the engine registry by calling the static Register of
 * each in turn.
 */
#include "twodevice/TwoDeviceRegistration.h"

#include "twodevice/AddressEntry.h"
#include "twodevice/CheckBtIsClient.h"
#include "twodevice/DeviceBt.h"
#include "twodevice/JoinCodePad.h"
#include "twodevice/OfferCodeLabel.h"
#include "twodevice/GBtScr.h"
#include "twodevice/GetID.h"
#include "twodevice/HeroBScr.h"
#include "twodevice/IDScr.h"
#include "twodevice/RefreshBtScr.h"
#include "twodevice/StateSync.h"
#include "twodevice/WaitToConnectScr.h"
#include "twodevice/ZombieBScr.h"

namespace holdout {

// A new component needs its include and its call here to be registered along with the others. The
// name and the fields it is known by are chosen in its own Register, not in this list.
void RegisterTwoDevice(engine::Registry& registry) {
    GBtScr::Register(registry);
    IDScr::Register(registry);
    GetID::Register(registry);
    StateSync::Register(registry);
    ZombieBScr::Register(registry);
    HeroBScr::Register(registry);
    DeviceBt::Register(registry);
    JoinCodePad::Register(registry);
    AddressEntry::Register(registry);
    OfferCodeLabel::Register(registry);
    RefreshBtScr::Register(registry);
    WaitToConnectScr::Register(registry);
    CheckBtIsClient::Register(registry);
}

}  // namespace holdout
