/*
 * Picks the upgrade panel and the portrait on start by following two indexes: the player being
 * served gives a slot of SelectedHeroes, and that slot gives the hero. The panels are hidden
 * before any check, so each failure leaves none of them up.
 */
#include "menus/HeroesSpellsScr.h"

#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "toolkit/UniScrs.h"

#include <spdlog/spdlog.h>

namespace holdout {

void HeroesSpellsScr::Start() {
    _GeneralScr = GeneralScr::Of(world());
    for (int c = 1; c < transform().childCount(); ++c) transform().GetChild(c)->gameObject().SetActive(false);
    const GeneralScr* g = _GeneralScr.get();
    if (g == nullptr) {
        spdlog::error("{}: no general controller on \"GeneralObj\"; no hero to upgrade", gameObject().name());
        return;
    }
    const std::int32_t player = g->CurrPlayerIdxUpgrade;
    if (player < 0 || player >= static_cast<std::int32_t>(g->SelectedHeroes.size())) {
        spdlog::error("{}: player {} has no hero", gameObject().name(), player);
        return;
    }
    const std::int32_t hero = g->SelectedHeroes[static_cast<std::size_t>(player)];
    // Hero 2 is child 3. A negative hero is stopped here, because -1 would land on child 0, which
    // is no hero's panel.
    engine::Transform* panel = hero >= 0 ? transform().GetChild(hero + 1) : nullptr;
    if (panel == nullptr) {
        spdlog::error("{}: no upgrade panel for hero {}", gameObject().name(), hero);
        return;
    }
    panel->gameObject().SetActive(true);
    // Heroes count from 0 here, unlike in ChangeHeroScr, so the number indexes the looks directly.
    // Without a look the panel still shows.
    if (static_cast<std::size_t>(hero) < g->HeroesScins.size()) {
        UniScrs::AnimAssetInitUI(HeroUIObj.get(), g->HeroesScins[static_cast<std::size_t>(hero)]);
    }
}

void HeroesSpellsScr::Register(engine::Registry& r) {
    r.Add<HeroesSpellsScr>("HeroesSpellsScr").field("HeroUIObj", &HeroesSpellsScr::HeroUIObj);
}

}  // namespace holdout
