/*
 * Lets each player step through the heroes and keeps the choice. The choice itself lives in the
 * general controller's SelectedHeroes: Step changes one entry there, then Refresh redraws the
 * slots from the whole list and writes it to the preference store. Start has to find the
 * controller first; without it Refresh and Step do nothing. HeroOf repairs an entry before
 * ShowSlot uses it, so what is drawn and what is stored agree.
 */
#include "menus/SelectPlayersScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "core/SaveKeys.h"
#include "core/ini_get.h"
#include "platform/engine/World.h"
#include "platform/prefs/PrefStore.h"
#include "toolkit/UniScrs.h"

#include <spdlog/spdlog.h>

namespace holdout {

namespace {

constexpr std::size_t kMaxSlots = 4;
constexpr int kPortrait = 1;
constexpr int kName = 2;

}  // namespace

void SelectPlayersScr::Start() {
    _GeneralScr = GeneralScr::Of(world());
    if (!_GeneralScr) spdlog::error("{}: no general controller on \"GeneralObj\"; no heroes to choose", gameObject().name());
    Refresh();
}

void SelectPlayersScr::Refresh() {
    GeneralScr* g = _GeneralScr.get();
    if (g == nullptr) return;
    // A panel with fewer children than four has fewer slots; children after the fourth are left
    // alone.
    const std::size_t slots = std::min(static_cast<std::size_t>(transform().childCount()), kMaxSlots);
    for (std::size_t i = 0; i < slots; ++i) {
        engine::Transform* slot = transform().GetChild(static_cast<int>(i));
        if (slot == nullptr) continue;
        // Hidden slots are drawn as well, so that they are right when they show.
        slot->gameObject().SetActive(static_cast<std::int32_t>(i) < g->PlayersCount);
        // A slot without an entry in SelectedHeroes is still shown or hidden above, but gets no
        // portrait or name.
        if (i >= g->SelectedHeroes.size()) continue;
        const std::int32_t hero = HeroOf(i);
        spdlog::debug("Player={}  Hero={}", i, hero);
        ShowSlot(i, hero);
    }
    StoreSelection();
}

void SelectPlayersScr::UpButtonClick(const std::string& PlayerIdxStr) { Step(PlayerIdxStr, +1); }

void SelectPlayersScr::DownButtonClick(const std::string& PlayerIdxStr) { Step(PlayerIdxStr, -1); }

void SelectPlayersScr::Step(const std::string& PlayerIdxStr, int delta) {
    GeneralScr* g = _GeneralScr.get();
    if (g == nullptr) return;
    const auto player = UniScrs::ParseInt32(PlayerIdxStr);
    if (!player || *player < 0 || *player >= static_cast<std::int32_t>(std::min(g->SelectedHeroes.size(), kMaxSlots))) {
        spdlog::error("{}: '{}' is not a player slot", gameObject().name(), PlayerIdxStr);
        return;
    }
    const auto heroes = static_cast<std::int32_t>(g->HeroesObjToCreate.size());
    // Without this return a step down on an empty list would leave the hero at heroes - 1 = -1.
    if (heroes == 0) {
        spdlog::error("{}: the general controller has no hero templates to choose from", gameObject().name());
        return;
    }
    PlayerIdx = *player;
    // A reference, so the step lands in the controller's own list. With 3 heroes, up from 2 gives
    // 3 and wraps to 0; down from 0 gives -1 and wraps to 2.
    std::int32_t& hero = g->SelectedHeroes[static_cast<std::size_t>(PlayerIdx)];
    hero += delta;
    if (hero >= heroes) hero = 0;
    if (hero < 0) hero = heroes - 1;
    Refresh();
    g->PlaySound(Cue::Click);
}

// Writes the repair back into SelectedHeroes, so Refresh stores hero 0 and not the bad number. The
// caller must have checked the controller and that the slot has an entry. With no templates loaded
// only negative numbers are replaced, as there is no upper end to compare with.
std::int32_t SelectPlayersScr::HeroOf(std::size_t slot) {
    GeneralScr* g = _GeneralScr.get();
    std::int32_t& hero = g->SelectedHeroes[slot];
    const auto heroes = static_cast<std::int32_t>(g->HeroesObjToCreate.size());
    if (hero < 0 || (heroes > 0 && hero >= heroes)) {
        spdlog::warn("{}: player {} had hero {}, which is not in the list of {}; hero 0 instead", gameObject().name(),
                     slot + 1, hero, heroes);
        hero = 0;
    }
    return hero;
}

void SelectPlayersScr::ShowSlot(std::size_t slot, std::int32_t hero) {
    const GeneralScr* g = _GeneralScr.get();
    engine::Transform* panel = transform().GetChild(static_cast<int>(slot));
    // HeroOf has ruled out negative numbers, so the cast cannot turn one into a huge index. A hero
    // past the end of HeroesScins or HeroNames leaves that part of the slot as it was.
    const auto h = static_cast<std::size_t>(hero);
    if (engine::Transform* portrait = panel->GetChild(kPortrait)) {
        if (h < g->HeroesScins.size()) UniScrs::AnimAssetInitUI(&portrait->gameObject(), g->HeroesScins[h]);
    }
    engine::Transform* name = panel->GetChild(kName);
    auto* label = name != nullptr ? name->gameObject().GetComponent<ini_get>() : nullptr;
    if (label != nullptr && h < HeroNames.size()) {
        label->number_val = std::to_string(HeroNames[h]);
        label->Resfresh();
    }
}

void SelectPlayersScr::StoreSelection() const {
    const GeneralScr* g = _GeneralScr.get();
    prefs::PrefStore* store = world().service<prefs::PrefStore>();
    if (store == nullptr) {
        spdlog::error("no preference store: the chosen heroes are not kept");
        return;
    }
    UniScrs::PrefsIntArraySet(*store, SaveKeys::SelectedHeroes.key, g->SelectedHeroes);
}

void SelectPlayersScr::Register(engine::Registry& r) {
    r.Add<SelectPlayersScr>("SelectPlayersScr")
        .field("HeroNames", &SelectPlayersScr::HeroNames)
        .method("Refresh", &SelectPlayersScr::Refresh)
        .method("UpButtonClick", &SelectPlayersScr::UpButtonClick)
        .method("DownButtonClick", &SelectPlayersScr::DownButtonClick);
}

}  // namespace holdout
