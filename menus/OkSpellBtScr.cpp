/*
 * Sells the armed upgrade for diamonds and keeps the result. Buy checks the armed values against
 * the SpellScr they came with, changes the controller's balance and upgrade table in memory, and
 * only then stores both and shows the effects. Start and each outcome of Buy leave the button
 * disarmed, so the next sale needs it armed again.
 */
#include "menus/OkSpellBtScr.h"

#include "core/GeneralScr.h"
#include "core/SaveKeys.h"
#include "menus/SpellScr.h"
#include "platform/audio/AudioManager.h"
#include "platform/engine/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "toolkit/SharedObjects.h"
#include "toolkit/UniScrs.h"

#include <spdlog/spdlog.h>

namespace holdout {

void OkSpellBtScr::Start() {
    _GeneralScr = GeneralScr::Of(world());
    // Nothing is armed yet, whatever the scene says.
    Disarm();
}

void OkSpellBtScr::Buy() {
    GeneralScr* g = _GeneralScr.get();
    engine::GameObject* spell = SpellObj.get();
    auto* upgrade = spell != nullptr ? spell->GetComponent<SpellScr>() : nullptr;
    // The button is clickable only when armed, but a command by name or a key may still reach
    // it: what is not armed, already bought or too dear is not sold.
    if (g == nullptr || upgrade == nullptr || !upgrade->SellsACell() || upgrade->heroNumber() != HeroNumber ||
        upgrade->Index != Index || upgrade->IsBuyed || Cost < 0 || g->Almazes < Cost) {
        Disarm();
        return;
    }
    // A price equal to the balance is accepted, so 50 diamonds pay for a Cost of 50 and leave 0. A
    // negative Cost was refused above because subtracting it would add diamonds.
    g->Almazes -= Cost;
    // Rows count from 0 and hero numbers from 1: hero 2 with Index 3 marks HeroUpgrades[1][3].
    g->HeroUpgrades[static_cast<std::size_t>(HeroNumber - 1)][static_cast<std::size_t>(Index)] = 1;
    upgrade->CheckIsBuyed();
    StoreProgress();
    Burst(*spell);
    Disarm();
    audio::AudioManager* audio = world().service<audio::AudioManager>();
    if (g->isSound && audio != nullptr && BuySo) audio->PlayOnce(BuySo.value, 1.0f, false);
}

void OkSpellBtScr::Disarm() {
    if (auto* button = gameObject().GetComponent<ui::Button>()) button->interactable = false;
}

// Balance and upgrades are written before the single Save, so they are stored together. A missing
// store or a failed save is only logged, and the purchase still stands in memory.
void OkSpellBtScr::StoreProgress() const {
    const GeneralScr* g = _GeneralScr.get();
    prefs::PrefStore* store = world().service<prefs::PrefStore>();
    if (store == nullptr) {
        spdlog::error("no preference store: the bought upgrade is not kept");
        return;
    }
    store->SetInt(SaveKeys::Almazes.key, g->Almazes);
    UniScrs::PrefsIntArray2Set(*store, SaveKeys::HeroUpgrades.key, g->HeroUpgrades);
    if (!store->Save()) spdlog::error("the bought upgrade could not be saved: {}", store->lastError());
}

void OkSpellBtScr::Burst(const engine::GameObject& over) {
    if (!Particle) return;
    // Placed at the upgrade first, then moved under the canvas if there is one.
    engine::GameObject& burst = world().Instantiate(*Particle.get(), over.transform().position(), {});
    if (engine::GameObject* canvas = SharedObjects::Canvas(world())) burst.transform().SetParent(&canvas->transform(), true);
}

void OkSpellBtScr::Register(engine::Registry& r) {
    r.Add<OkSpellBtScr>("OkSpellBtScr")
        .field("Cost", &OkSpellBtScr::Cost)
        .field("Index", &OkSpellBtScr::Index)
        .field("SpellObj", &OkSpellBtScr::SpellObj)
        .field("Particle", &OkSpellBtScr::Particle)
        .field("BuySo", &OkSpellBtScr::BuySo)
        .field("HeroNumber", &OkSpellBtScr::HeroNumber)
        .method("Buy", &OkSpellBtScr::Buy);
}

}  // namespace holdout
