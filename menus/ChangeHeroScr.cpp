/*
 * Steps the hero numbers kept in the general controller and draws the result on the portrait this
 * component sits on. The numbers run from 1 to Looks() and wrap at both ends; Show turns them into
 * list indexes. Start has to run first, since it fetches the controller without which the arrows
 * do nothing.
 */
#include "menus/ChangeHeroScr.h"

#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "toolkit/UniScrs.h"

#include <spdlog/spdlog.h>

namespace holdout {

void ChangeHeroScr::Start() {
    _GeneralScr = GeneralScr::Of(world());
    GeneralScr* g = _GeneralScr.get();
    if (g == nullptr) {
        spdlog::error("{}: no general controller on \"GeneralObj\"", gameObject().name());
        return;
    }
    if (PlayerNumber == 1) Show(g->CurrentHero1);
    if (PlayerNumber == 2) Show(g->CurrentHero2);
    // Only player 1's portrait gives way when both players share a hero, so the two do not move
    // together. With 4 looks and both on hero 1, player 1 drops to 0 and wraps to 4.
    if (g->isTwoPlayers && PlayerNumber == 1 && g->CurrentHero1 == g->CurrentHero2) {
        g->CurrentHero1 -= 1;
        if (g->CurrentHero1 <= 0) g->CurrentHero1 = Looks();
        Show(g->CurrentHero1);
    }
}

void ChangeHeroScr::ChangeLeft() {
    GeneralScr* g = _GeneralScr.get();
    if (g == nullptr) return;
    g->PlayClick();
    std::int32_t& mine = g->CurrentHero1;
    const std::int32_t other = g->CurrentHero2;
    mine -= 1;
    // The other hero is tested before and after the wrap. With 4 looks, going left from 3 with the
    // other on 2 gives 1; from 1 with the other on 4, the step wraps to 4 and then moves on to 3.
    if (g->isTwoPlayers && mine == other) mine -= 1;
    if (mine <= 0) mine = Looks();
    if (g->isTwoPlayers && mine == other) mine -= 1;
    Show(mine);
}

void ChangeHeroScr::ChangeRight() {
    GeneralScr* g = _GeneralScr.get();
    if (g == nullptr) return;
    g->PlayClick();
    if (g->isTwoPlayers) {
        std::int32_t& second = g->CurrentHero2;
        const std::int32_t first = g->CurrentHero1;
        second += 1;
        // The same double test upwards: with 4 looks, player 1 on 1 and player 2 on 4, the step
        // gives 5, wraps to 1 and moves on to 2.
        if (second == first) second = first + 1;
        if (second > Looks()) second = 1;
        if (second == first) second = first + 1;
        Show(second);
        return;
    }
    std::int32_t& mine = g->CurrentHero1;
    mine += 1;
    if (mine > Looks()) mine = 1;
    Show(mine);
}

void ChangeHeroScr::Show(std::int32_t hero) {
    const GeneralScr* g = _GeneralScr.get();
    if (hero < 1 || hero > Looks()) {
        // Too few looks for the mode (two-hero mode needs two), or a number set from elsewhere.
        spdlog::error("{}: hero {} has no look among {}", gameObject().name(), hero, Looks());
        return;
    }
    UniScrs::AnimAssetInitUI(&gameObject(), g->HeroesScins[static_cast<std::size_t>(hero - 1)]);
}

// Gives 0 without a controller, so Show turns every number away before it reads the list.
std::int32_t ChangeHeroScr::Looks() const {
    const GeneralScr* g = _GeneralScr.get();
    return g != nullptr ? static_cast<std::int32_t>(g->HeroesScins.size()) : 0;
}

void ChangeHeroScr::Register(engine::Registry& r) {
    r.Add<ChangeHeroScr>("ChangeHeroScr")
        .field("PlayerNumber", &ChangeHeroScr::PlayerNumber)
        .method("ChangeLeft", &ChangeHeroScr::ChangeLeft)
        .method("ChangeRight", &ChangeHeroScr::ChangeRight);
}

}  // namespace holdout
