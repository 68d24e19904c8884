/*
 * Gathers the menu component classes in one place: RegisterMenus passes the same registry to the
 * static Register of one class after another, and those calls add the class names with their
 * fields and commands. The registry is borrowed for the length of the call, and nothing is kept
 * here.
 */
#include "menus/MenusRegistration.h"

#include "menus/AudioSwitchScr.h"
#include "menus/ButtonScr.h"
#include "menus/ButtonToggle.h"
#include "menus/ChangeHeroScr.h"
#include "menus/CommonOnScreenControl.h"
#include "menus/HeroesSpellsScr.h"
#include "menus/HideForWebScr.h"
#include "menus/LevelOfferScr.h"
#include "menus/LevelsBtScr.h"
#include "menus/MenuNavigatorScr.h"
#include "menus/NotInBrowserScr.h"
#include "menus/OkSpellBtScr.h"
#include "menus/OpenUrlScr.h"
#include "menus/PlayerCountBtScr.h"
#include "menus/RateUsScr.h"
#include "menus/ReplaysScr.h"
#include "menus/SavesNoticeScr.h"
#include "menus/SelectPlayersScr.h"
#include "menus/SettingsScr.h"
#include "menus/ShowFps.h"
#include "menus/SpellScr.h"
#include "menus/WebButtonScr.h"
#include "menus/WebButtonsScr.h"
#include "menus/WindowScr.h"
#include "menus/object_index_scr.h"

namespace holdout {

// A new menu component needs two additions here, its header among the includes and its own
// Register call. The list is written out by hand, so a class left out still compiles but does not
// reach the registry through this function.
void RegisterMenus(engine::Registry& registry) {
    LevelsBtScr::Register(registry);
    LevelOfferScr::Register(registry);
    ReplaysScr::Register(registry);
    SelectPlayersScr::Register(registry);
    PlayerCountBtScr::Register(registry);
    ChangeHeroScr::Register(registry);
    HeroesSpellsScr::Register(registry);
    SpellScr::Register(registry);
    OkSpellBtScr::Register(registry);
    ButtonScr::Register(registry);
    MenuNavigatorScr::Register(registry);
    ButtonToggle::Register(registry);
    CommonOnScreenControl::Register(registry);
    HideForWebScr::Register(registry);
    NotInBrowserScr::Register(registry);
    SavesNoticeScr::Register(registry);
    OpenUrlScr::Register(registry);
    RateUsScr::Register(registry);
    ShowFps::Register(registry);
    SettingsScr::Register(registry);
    AudioSwitchScr::Register(registry);
    WebButtonScr::Register(registry);
    WebButtonsScr::Register(registry);
    WindowScr::Register(registry);
    object_index_scr::Register(registry);
}

}  // namespace holdout
