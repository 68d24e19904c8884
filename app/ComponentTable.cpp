/*
 * Fills one new registry by handing it by reference to the engine's registration calls and then to
 * the game's, and returns it. Game's constructor passes the result to the World it creates, before
 * it installs any service, so a registration step has no world, service or scene to draw on.
 */
#include "app/ComponentTable.h"

#include "ads/AdsRegistration.h"
#include "core/CoreRegistration.h"
#include "core/UpdateDispatcher.h"
#include "defences/ElectricTowerScr.h"
#include "defences/ItemScr.h"
#include "defences/MinaScr.h"
#include "defences/MoneyFlyScr.h"
#include "defences/MoneyScr.h"
#include "defences/PoletScr.h"
#include "defences/ShashkaScr.h"
#include "defences/SpellButtonScr.h"
#include "effects/EffectsRegistration.h"
#include "effects/IceScr.h"
#include "heroes/BoxScr.h"
#include "heroes/HeroFireInput.h"
#include "heroes/HeroesRegistration.h"
#include "hud/HudRegistration.h"
#include "menus/MenusRegistration.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/skeleton/SkeletonRegistration.h"
#include "platform/ui/UiRegistration.h"
#include "twodevice/TwoDeviceRegistration.h"
#include "waves/WavesRegistration.h"
#include "zombies/ZombiesRegistration.h"

namespace holdout {

// Nothing is cached: each call builds a separate table, and the returned pointer carries its
// ownership.
std::shared_ptr<engine::Registry> BuildComponentTable() {
    auto registry = std::make_shared<engine::Registry>();
    // The engine's own components.
    skeleton::RegisterSkeleton(*registry);
    ui::RegisterUi(*registry);
    physics::RegisterPhysics(*registry);
    // The game's, lowest layer first.
    RegisterCore(*registry);
    UpdateDispatcher::Register(*registry);
    RegisterTwoDevice(*registry);
    RegisterEffects(*registry);
    RegisterWaves(*registry);
    RegisterHeroes(*registry);
    HeroFireInput::Register(*registry);
    RegisterZombies(*registry);
    // These classes register one by one, not through a module call. IceScr lives in effects/ and
    // BoxScr in heroes/, yet both come after RegisterZombies, apart from RegisterEffects and
    // RegisterHeroes.
    IceScr::Register(*registry);
    PoletScr::Register(*registry);
    ItemScr::Register(*registry);
    BoxScr::Register(*registry);
    MoneyFlyScr::Register(*registry);
    MoneyScr::Register(*registry);
    ElectricTowerScr::Register(*registry);
    ShashkaScr::Register(*registry);
    MinaScr::Register(*registry);
    RegisterHud(*registry);
    // Declared in defences/, but registered after the HUD and not with the other defences above.
    SpellButtonScr::Register(*registry);
    RegisterMenus(*registry);
    RegisterAds(*registry);
    return registry;
}

}  // namespace holdout
