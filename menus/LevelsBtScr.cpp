/*
 * Drives the level selection: the arrows move LevelIndex in the general controller, and Refresh
 * redraws picture, title, lock and price from it. A locked level is opened in two steps: AskToBuy
 * puts up the LevelOfferScr window, whose Yes calls Buy, which takes the diamonds, marks the level
 * in LevelsArray, saves and refreshes. Selection, diamonds and opened levels all live in the
 * controller, so code that changes them has to call Refresh for the screen to follow.
 */
#include "menus/LevelsBtScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "core/SaveKeys.h"
#include "core/ini_get.h"
#include "menus/LevelOfferScr.h"
#include "platform/engine/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "toolkit/SharedObjects.h"
#include "toolkit/UniScrs.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace holdout {

namespace {

// The first three children make up the lock look and are shown or hidden together; the price label
// is child 1, one of them.
constexpr int kLockParts = 3;
constexpr int kPriceLabel = 1;

}  // namespace

// Looks up the title and the play button by name, then checks the level list before the first
// Refresh, so that no negative price is ever displayed.
void LevelsBtScr::Start() {
    _GeneralScr = GeneralScr::Of(world());
    if (!_GeneralScr) spdlog::error("{}: no general controller on \"GeneralObj\"; the level choice does nothing", gameObject().name());
    LevelsTitle = world().Find("LevelsTitle1Tx");
    PlayBt = world().Find("PlayBt");

    if (LevelList.empty()) spdlog::error("{}: the level list is empty", gameObject().name());
    for (std::size_t i = 0; i < LevelList.size(); ++i) {
        LevelStruct& level = LevelList[i];
        if (level.Cost < 0) {
            // A negative price would pay the player for opening the level.
            spdlog::error("{}: level {} costs {} diamonds; taken as free", gameObject().name(), i, level.Cost);
            // A free level is not an open one: IsOpen does not look at the cost, so this level
            // stays locked until it is bought for 0.
            level.Cost = 0;
        }
        if (level.LevelName.find("Game_level") == std::string::npos) {
            spdlog::error("{}: level {} names the scene '{}', which is not a level scene", gameObject().name(), i,
                          level.LevelName);
        }
    }
    Refresh();
}

// ----- commands -----

void LevelsBtScr::RightArrow() {
    Step(+1);
    PlayClick();
}

void LevelsBtScr::LeftArrow() {
    Step(-1);
    PlayClick();
}

// Wraps at both ends: with 5 levels, right from index 4 goes to 0 and left from 0 goes to 4. It is
// meant for single steps, since a larger overshoot also lands on the first or last level.
void LevelsBtScr::Step(int delta) {
    GeneralScr* g = _GeneralScr.get();
    if (g == nullptr || LevelList.empty()) return;
    const auto count = static_cast<std::int32_t>(LevelList.size());
    std::int32_t index = g->LevelIndex + delta;
    if (index >= count) index = 0;
    if (index < 0) index = count - 1;
    g->LevelIndex = index;
    Refresh();
}

void LevelsBtScr::AskToBuy() {
    const GeneralScr* g = _GeneralScr.get();
    const auto selected = Selected();
    // offer_ holds the window already put up, so asking again while it stands does not open a
    // second one.
    if (g == nullptr || !selected || offer_) return;
    const auto i = static_cast<std::int32_t>(*selected);
    const LevelStruct& level = LevelList[*selected];
    // The same test as in Buy, made early so that the question is not put for a level that is open
    // or too dear.
    if (IsOpen(i) || g->Almazes < level.Cost) return;
    if (!ConfirmObj) {
        // Diamonds are never spent without the question.
        spdlog::error("{}: no window to confirm a purchase with; nothing is bought", gameObject().name());
        return;
    }
    PlayClick();
    engine::GameObject* window = UniScrs::CreateUIObject(world(), ConfirmObj, 0, 0, 0, 0, 0, 0, 0);
    auto* offer = window != nullptr ? window->GetComponent<LevelOfferScr>() : nullptr;
    if (offer == nullptr) {
        spdlog::error("{}: the confirm window {} has no LevelOfferScr; nothing is bought", gameObject().name(),
                      ConfirmObj.get()->name());
        // A window that cannot ask is removed at once; offer_ is not set yet, so nothing else here
        // would keep track of it.
        if (window != nullptr) world().Destroy(window);
        return;
    }
    // The selected index goes along with the question, so that LevelOfferScr::Yes can compare it
    // with the selection at the time of the answer.
    offer_ = window;
    offer->Ask(*this, i, level.Cost);
}

// Checks everything again instead of relying on AskToBuy, because the command can also be called
// by name and the diamonds may have changed since the question.
void LevelsBtScr::Buy() {
    GeneralScr* g = _GeneralScr.get();
    const auto selected = Selected();
    if (g == nullptr || !selected) return;
    const auto i = static_cast<std::int32_t>(*selected);
    const LevelStruct& level = LevelList[*selected];
    // An open level is not sold twice, however the command is reached.
    if (IsOpen(i) || g->Almazes < level.Cost) return;

    g->Almazes -= level.Cost;
    // The array may be shorter than the level list. Buying index 4 with 2 entries grows it to 5,
    // and the new entries 2 and 3 are 0, which means locked.
    if (g->LevelsArray.size() <= *selected) g->LevelsArray.resize(*selected + 1, 0);
    g->LevelsArray[*selected] = 1;
    g->PlaySound(Cue::Coin);
    Burst();
    // Runs after both the diamonds and the level entry have changed, so that one save holds the
    // two together. Refresh then finds the level open and takes the lock away.
    StoreProgress();
    Refresh();
}

// Sets the look of an open level first and adds the lock only when it is needed, so nothing of the
// level shown before is left over.
void LevelsBtScr::Refresh() {
    ShowLock(false);
    if (auto* button = gameObject().GetComponent<ui::Button>()) button->interactable = false;
    SetPlayClickable(true);

    const GeneralScr* g = _GeneralScr.get();
    const auto selected = Selected();
    if (g == nullptr || !selected) return;
    const LevelStruct& level = LevelList[*selected];
    if (auto* image = gameObject().GetComponent<ui::Image>()) image->sprite = level.LevelSprite;
    ShowTitle(level);
    if (IsOpen(static_cast<std::int32_t>(*selected))) return;

    // A locked level cannot be played; the play button stays off until Buy or a step to an open
    // level refreshes again.
    SetPlayClickable(false);
    ShowLock(true);
    // Having exactly the price is enough: 300 diamonds buy a level that costs 300, in line with
    // the test in Buy.
    const bool affordable = g->Almazes >= level.Cost;
    if (engine::Transform* part = transform().GetChild(kPriceLabel)) {
        if (auto* price = part->gameObject().GetComponent<ui::Text>()) {
            price->text = std::to_string(level.Cost);
            price->color = affordable ? kAffordable : kTooDear;
        }
    }
    // This object's own button works only on a level that is locked and affordable; for an open
    // level it was switched off above.
    if (auto* button = gameObject().GetComponent<ui::Button>()) button->interactable = affordable;
}

// ----- queries -----

bool LevelsBtScr::IsOpen(std::int32_t index) const {
    // The first level is open whatever LevelsArray says, even without a controller. For the others
    // a missing entry counts as locked.
    if (index == 0) return true;
    const GeneralScr* g = _GeneralScr.get();
    if (g == nullptr || index < 0 || index >= static_cast<std::int32_t>(g->LevelsArray.size())) return false;
    return g->LevelsArray[static_cast<std::size_t>(index)] != 0;
}

std::optional<std::string> LevelsBtScr::LevelNameAt(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(LevelList.size())) return std::nullopt;
    return LevelList[static_cast<std::size_t>(index)].LevelName;
}

// Gives -1 when nothing can be selected, which matches no index of the list.
std::int32_t LevelsBtScr::SelectedLevel() {
    const auto selected = Selected();
    return selected ? static_cast<std::int32_t>(*selected) : -1;
}

// Besides reading the selection it repairs it: an index outside the list is set back to 0 in the
// controller, which is why this query is not const. Callers may use the result as an index without
// another check.
std::optional<std::size_t> LevelsBtScr::Selected() {
    GeneralScr* g = _GeneralScr.get();
    if (g == nullptr || LevelList.empty()) return std::nullopt;
    if (g->LevelIndex < 0 || g->LevelIndex >= static_cast<std::int32_t>(LevelList.size())) {
        spdlog::warn("{}: level {} is not in the list of {}; back to the first", gameObject().name(), g->LevelIndex,
                     LevelList.size());
        g->LevelIndex = 0;
    }
    return static_cast<std::size_t>(g->LevelIndex);
}

// ----- the parts of the look -----

void LevelsBtScr::ShowLock(bool locked) {
    for (int c = 0; c < kLockParts; ++c) {
        // A child that is not there is skipped, so a button with fewer parts still works.
        if (engine::Transform* part = transform().GetChild(c)) part->gameObject().SetActive(locked);
    }
}

void LevelsBtScr::ShowTitle(const LevelStruct& level) {
    engine::GameObject* title = LevelsTitle.get();
    auto* label = title != nullptr ? title->GetComponent<ini_get>() : nullptr;
    if (label == nullptr) return;
    // The number has to be in place before Resfresh is called, or the label would be redone for
    // the level shown before.
    label->number_val = std::to_string(level.LangTextIndex);
    label->Resfresh();
}

void LevelsBtScr::SetPlayClickable(bool clickable) {
    engine::GameObject* play = PlayBt.get();
    if (auto* button = play != nullptr ? play->GetComponent<ui::Button>() : nullptr) button->interactable = clickable;
}

void LevelsBtScr::Burst() {
    // The effect is optional; without a particle object the purchase goes through all the same.
    if (!Particle) return;
    engine::GameObject& burst = world().Instantiate(*Particle.get(), transform().position(), {});
    // Created at this button's position first, then put under the canvas if there is one.
    if (engine::GameObject* canvas = SharedObjects::Canvas(world())) burst.transform().SetParent(&canvas->transform(), true);
}

// Writes the opened levels and the remaining diamonds, then saves once for both. A missing store
// or a failed save is only logged: the purchase is not undone and still holds in the controller.
void LevelsBtScr::StoreProgress() const {
    const GeneralScr* g = _GeneralScr.get();
    prefs::PrefStore* store = world().service<prefs::PrefStore>();
    if (g == nullptr) return;
    if (store == nullptr) {
        spdlog::error("no preference store: the bought level is not kept");
        return;
    }
    UniScrs::PrefsIntArraySet(*store, SaveKeys::LevelsArray.key, g->LevelsArray);
    store->SetInt(SaveKeys::Almazes.key, g->Almazes);
    if (!store->Save()) spdlog::error("the bought level could not be saved: {}", store->lastError());
}

void LevelsBtScr::PlayClick() const {
    if (GeneralScr* g = _GeneralScr.get()) g->PlayClick();
}

// ----- registration -----

void LevelsBtScr::Register(engine::Registry& r) {
    // The names here are the ones scene data and commands use, so renaming a member in C++ must
    // leave these strings as they are.
    r.Add<LevelsBtScr>("LevelsBtScr")
        .field("LevelList", &LevelsBtScr::LevelList)
        .field("Particle", &LevelsBtScr::Particle)
        .field("ConfirmObj", &LevelsBtScr::ConfirmObj)
        .method("RightArrow", &LevelsBtScr::RightArrow)
        .method("LeftArrow", &LevelsBtScr::LeftArrow)
        .method("AskToBuy", &LevelsBtScr::AskToBuy)
        .method("Buy", &LevelsBtScr::Buy)
        .method("Refresh", &LevelsBtScr::Refresh);
}

}  // namespace holdout
