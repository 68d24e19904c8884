/*
 * Finds the general controller at start and keeps it, and registers the canvas with its per-player
 * lists and the fields of the confirm being handled, but no methods to call by name.
 */
#include "hud/CanvasScr.h"

#include "core/GeneralScr.h"
#include "hud/HudWidgets.h"
#include "platform/engine/World.h"

namespace holdout {

void CanvasScr::Start() {
    _GeneralScr = HudWidgets::Controller(gameObject());
}

void CanvasScr::Register(engine::Registry& r) {
    r.Add<CanvasScr>("CanvasScr")
        .field("HeroesSpellsArr", &CanvasScr::HeroesSpellsArr)
        .field("AcceptBuildBts", &CanvasScr::AcceptBuildBts)
        .field("_GeneralScr", &CanvasScr::_GeneralScr)
        .field("HeroIdx", &CanvasScr::HeroIdx)
        .field("HeroObj", &CanvasScr::HeroObj)
        .field("FakeConstructIndex", &CanvasScr::FakeConstructIndex);
}

}  // namespace holdout
