/*
 * Hands one registry to the static Register function of the interface's component classes, so a
 * single call makes them known to the engine. The Register functions of classes such as
 * HpInObjectScr and KeyButtonScr add their own class by name, together with the fields and methods
 * listed there.
 */
#include "hud/HudRegistration.h"

#include "hud/BuyAmmoBtScr.h"
#include "hud/BuyBt2Scr.h"
#include "hud/BuyBtScr.h"
#include "hud/ConstrBtScr.h"
#include "hud/ConstrWindScr.h"
#include "hud/BuyWeaponScr.h"
#include "hud/ChangeWeaponHeroScr.h"
#include "hud/FirstStepsScr.h"
#include "hud/HpInObjectScr.h"
#include "hud/HpRectangleScr.h"
#include "hud/KeyButtonScr.h"
#include "hud/LevelHudScr.h"
#include "hud/OpenShopScr.h"
#include "hud/PlayerInterfaceScr.h"
#include "hud/ShopScr.h"
#include "hud/TouchControlsScr.h"
#include "hud/WaveBannerScr.h"
#include "hud/WeaponStatusScr.h"

namespace holdout {

// A new interface component needs its include above and one call here; its fields and methods are
// listed in its own Register, not in this function.
void RegisterHud(engine::Registry& registry) {
    PlayerInterfaceScr::Register(registry);
    ShopScr::Register(registry);
    BuyWeaponScr::Register(registry);
    ChangeWeaponHeroScr::Register(registry);
    BuyAmmoBtScr::Register(registry);
    HpInObjectScr::Register(registry);
    HpRectangleScr::Register(registry);
    KeyButtonScr::Register(registry);
    OpenShopScr::Register(registry);
    ConstrBtScr::Register(registry);
    BuyBt2Scr::Register(registry);
    BuyBtScr::Register(registry);
    ConstrWindScr::Register(registry);
    TouchControlsScr::Register(registry);
    LevelHudScr::Register(registry);
    WeaponStatusScr::Register(registry);
    FirstStepsScr::Register(registry);
    WaveBannerScr::Register(registry);
}

}  // namespace holdout
