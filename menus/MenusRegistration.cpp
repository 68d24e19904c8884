#include "menus/MenusRegistration.h"

#include "menus/ButtonScr.h"
#include "menus/ChangeHeroScr.h"
#include "menus/HeroesSpellsScr.h"
#include "menus/LevelsBtScr.h"
#include "menus/MenuNavigatorScr.h"
#include "menus/OkSpellBtScr.h"
#include "menus/SelectPlayersScr.h"
#include "menus/SpellScr.h"

namespace holdout {

void RegisterMenus(engine::Registry& registry) {
    LevelsBtScr::Register(registry);
    SelectPlayersScr::Register(registry);
    ChangeHeroScr::Register(registry);
    HeroesSpellsScr::Register(registry);
    SpellScr::Register(registry);
    OkSpellBtScr::Register(registry);
    ButtonScr::Register(registry);
    MenuNavigatorScr::Register(registry);
}

}  // namespace holdout
