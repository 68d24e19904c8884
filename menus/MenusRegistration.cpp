#include "menus/MenusRegistration.h"

#include "menus/LevelsBtScr.h"

namespace holdout {

void RegisterMenus(engine::Registry& registry) { LevelsBtScr::Register(registry); }

}  // namespace holdout
