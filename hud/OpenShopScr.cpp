/*
 * Runs player 1's barricade shop on stock kept in the general controller's BuyArray2. A toggle
 * opens the window and lists the kinds in stock. A confirm turns the hero's pending preview into a
 * barricade, or into a message to the server, and takes one piece from stock. The same component
 * serves several buttons, so Update compares its own object with the button references to choose
 * its part. OpenShopWindow must run before ConstructCreateButtons, which reads the isEnable it
 * leaves behind.
 */
#include "hud/OpenShopScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "heroes/PlacedBlock.h"
#include "hud/ConstrBtScr.h"
#include "hud/HudWidgets.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/UniScrs.h"
#include "twodevice/StateBroadcast.h"
#include "waves/GameManagerScr.h"

#include <spdlog/spdlog.h>

namespace holdout {

namespace {

// The shop window's first child holds the list container as its first child.
constexpr int kWindowFrame = 0;
constexpr int kListContainer = 0;
/// The global upgrade that sometimes turns a placement into the best barricade, its chance in
/// percent and that kind.
constexpr std::size_t kLuckyBuildUpgrade = 14;
constexpr float kLuckyBuildPercent = 15;
constexpr std::int32_t kBestKind = 2;

// A kind outside BuyArray2 counts as zero stock, so a short array needs no check in the callers.
// The sign is tested before the cast, since a negative kind would become a huge index.
std::int32_t StockOf(const GeneralScr& general, std::int32_t kind) {
    if (kind < 0 || static_cast<std::size_t>(kind) >= general.BuyArray2.size()) return 0;
    return general.BuyArray2[static_cast<std::size_t>(kind)];
}

bool Stocked(const GeneralScr& general, std::int32_t kind) { return StockOf(general, kind) > 0; }

}  // namespace

void OpenShopScr::Start() { Bind(); }

// The operations call this again only while _GeneralScr is unset; until the controller is found,
// CenterXY keeps its earlier value and each press retries.
void OpenShopScr::Bind() {
    HeroObj = GeneralScr::HeroOf(world(), 1);
    GeneralObj = GeneralScr::ObjectOf(world());
    WritePackage.emplace(10);
    if (engine::GameObject* g = GeneralObj.get()) _GeneralScr = g->GetComponent<GeneralScr>();
    if (GeneralScr* general = _GeneralScr.get()) {
        CenterXY = general->CenterXY;
        general->HoldLevelWhileShown(ShopWindow.get());
    }
}

void OpenShopScr::Update() {
    // Whichever of the three buttons is shown watches for the end.
    if (LevelOver()) {
        CloseForGood();
        return;
    }
    // Only the open button's instance refreshes the list. listed_ belongs to one instance, so
    // another one would compare the stock with its own, different record.
    if (&gameObject() == ConstructBt.get()) {
        // A purchase in the open window shows in its list at once.
        if (HudWidgets::Shown(ShopWindow.get()) && StockChanged()) ListStock();
        return;
    }
    // The confirm button's instance: a preview that expired (or went otherwise) ends the placement.
    if (&gameObject() != ConstructOkBt.get()) return;
    // A missing hero leaves the buttons as they are; only a hero without a preview ends the
    // placement.
    if (const HeroScr* h = hero(); h != nullptr && h->PendingPreview() == nullptr) EndPlacement();
}

// A missing director or general controller counts as "not over", so the shop still works in a
// scene without them.
bool OpenShopScr::LevelOver() const {
    const GameManagerScr* director = GameManagerScr::Of(world());
    if (director != nullptr && (director->isWin || director->isDef)) return true;
    const GeneralScr* general = _GeneralScr.get();
    return general != nullptr && general->PartnerLost();
}

// Update repeats this each frame once the level is over. The placement is called off only while
// the confirm button shows, and EndPlacement hides that button, so later frames skip the step.
// EndPlacement also brings the open button back, which is why it is made unclickable here as well.
void OpenShopScr::CloseForGood() {
    HudWidgets::Show(ShopWindow.get(), false);
    if (HudWidgets::Shown(ConstructOkBt.get())) {
        if (HeroScr* h = hero()) h->CancelConstruct();
        EndPlacement();
    }
    HudWidgets::SetClickable(ConstructBt.get(), false);
}

void OpenShopScr::OpenShopWindow() {
    if (!_GeneralScr) Bind();
    if (LevelOver()) return;
    GeneralScr* general = _GeneralScr.get();
    if (general != nullptr) general->PlayClick();
    engine::GameObject* window = ShopWindow.get();
    // Must be read before the loop below: if the shop window carries the "Windows" tag too, it is
    // hidden there, and a later reading would always say closed, so the toggle could never close
    // it.
    isEnable = HudWidgets::Shown(window);
    Windows.clear();
    for (engine::GameObject* w : world().FindGameObjectsWithTag("Windows")) {
        Windows.emplace_back(w);
        w->SetActive(false);
    }
    if (window != nullptr) window->SetActive(!isEnable);
}

engine::GameObject* OpenShopScr::ListContainer() const {
    engine::GameObject* window = ShopWindow.get();
    return HudWidgets::Child(HudWidgets::Child(window, kWindowFrame), kListContainer);
}

// isEnable true means the toggle just before this closed the window, so there is nothing to fill.
void OpenShopScr::ConstructCreateButtons() {
    if (isEnable || LevelOver()) return;
    ListStock();
}

// listed_ starts as zeros, so before the first listing any stocked kind counts as a change.
// Without a controller the answer is false, which keeps Update from calling ListStock and logging
// its warning every frame.
bool OpenShopScr::StockChanged() const {
    const GeneralScr* general = _GeneralScr.get();
    if (general == nullptr) return false;
    for (std::int32_t kind = 0; kind < kKinds; ++kind) {
        if (StockOf(*general, kind) != listed_[static_cast<std::size_t>(kind)]) return true;
    }
    return false;
}

// Rebuilds the whole list instead of patching it: records the stock, removes the old entries, then
// creates one entry per stocked kind from the template.
void OpenShopScr::ListStock() {
    engine::GameObject* list = ListContainer();
    const GeneralScr* general = _GeneralScr.get();
    if (general == nullptr) {
        spdlog::warn("OpenShopScr: no general controller, so no stock to list");
        return;
    }
    // Taken first, so that a window without its list is reported once per change, not every frame.
    for (std::int32_t kind = 0; kind < kKinds; ++kind) listed_[static_cast<std::size_t>(kind)] = StockOf(*general, kind);
    if (list == nullptr) {
        spdlog::warn("OpenShopScr: the shop window has no list container");
        return;
    }
    // Works on its own copy of the child pointers, so removals cannot disturb the loop. It starts
    // at 1 to spare the container's first child.
    const std::vector<engine::Transform*> children = list->transform().children();
    for (std::size_t i = 1; i < children.size(); ++i) world().Destroy(&children[i]->gameObject());
    NumItems = 0;
    const engine::TemplateRef entryTemplate = ConstructButtons.empty() ? engine::TemplateRef{} : ConstructButtons[0];
    for (std::int32_t kind = 0; kind < kKinds; ++kind) {
        if (!Stocked(*general, kind)) continue;
        engine::GameObject* entry = UniScrs::CreateObject(world(), entryTemplate, {}, 0, false);
        if (entry == nullptr) {
            spdlog::warn("OpenShopScr: no list entry template");
            return;
        }
        if (auto* button = entry->GetComponent<ConstrBtScr>()) {
            button->BuyIndex = kind;
            button->CheckMoney();  // its count shows in the first frame, not a second later
        }
        // A kind without an entry in ItemImages keeps the picture its template came with.
        if (static_cast<std::size_t>(kind) < ItemImages.size()) {
            HudWidgets::SetPicture(HudWidgets::Child(entry, ConstrBtScr::kPictureChild), ItemImages[static_cast<std::size_t>(kind)]);
        }
        entry->transform().SetParent(&list->transform(), false);
        entry->transform().setLocalPosition({});
        entry->transform().setLocalScale({1, 1, 1});
        if (auto* rect = entry->GetComponent<ui::RectTransform>()) {
            // NumItems counts entries made so far, not kinds, so a kind out of stock leaves no
            // gap. With stock {2, 0, 1}, kind 0 lands at x = -327 and kind 2 at x = 200 - 327 =
            // -127, both at y = -107.
            rect->setAnchoredPosition({static_cast<float>(NumItems) * kEntryStep + kFirstEntry.x, kFirstEntry.y});
        }
        ++NumItems;
    }
}

// Checks the preview, settles the kind, builds or sends, charges the stock, and only then removes
// the preview and resets the buttons.
void OpenShopScr::ConstructOk() {
    if (!_GeneralScr) Bind();
    GeneralScr* general = _GeneralScr.get();
    HeroScr* h = hero();
    if (general == nullptr || h == nullptr) return;
    general->PlayClick();
    engine::GameObject* preview = h->PendingPreview();
    if (preview == nullptr) {
        // Expired or cancelled meanwhile: nothing is left to confirm.
        EndPlacement();
        return;
    }
    // On a blocked spot the preview and the confirm button stay, so the player can confirm again
    // later. A preview without a PlacedBlock is not checked.
    if (const auto* block = preview->GetComponent<PlacedBlock>(); block != nullptr && !block->SpotFree()) return;
    // The chosen kind is kept apart from the built one because stock is charged for the choice. If
    // kind 0 is chosen and the lucky roll succeeds, kind 2 is built but BuyArray2[0] drops by one.
    const std::int32_t chosen = h->ConstructIndex;
    FakeConstructIndex = chosen;
    // The size test guards the index, and the random draw comes last, so no random number is used
    // up without the upgrade.
    if (kLuckyBuildUpgrade < general->SpellsArray.size() && general->SpellsArray[kLuckyBuildUpgrade] == 1 &&
        UniScrs::RandomChance(world().random(), kLuckyBuildPercent)) {
        FakeConstructIndex = kBestKind;
    }
    const engine::Vector3 at = preview->transform().position();
    // In two-device play the server builds directly, like a single device; only the client sends.
    const bool client = general->isMultiplayer && !general->isServer;
    if (FakeConstructIndex < 0 || static_cast<std::size_t>(FakeConstructIndex) >= h->ItemsToCreate.size()) {
        spdlog::warn("OpenShopScr: the hero has no barricade of kind {}", FakeConstructIndex);
    } else if (client) {
        // ItemPos only records the offset. The message is given the world position and CenterXY
        // separately.
        ItemPos = SetCenterPosition(at);
        ItemPos.z = 0;
        general->GoogleSendMess(StateBroadcast::Placement(static_cast<std::uint8_t>(FakeConstructIndex), at, CenterXY), true);
    } else {
        UniScrs::CreateObject(world(), h->ItemsToCreate[static_cast<std::size_t>(FakeConstructIndex)], at, 0, false);
    }
    general->PlaySound(Cue::BarricadeBuilt);
    if (!general->ParticlesObj.empty()) {
        UniScrs::CreateObject(world(), general->ParticlesObj[0], at + engine::Vector3{-30, 50, 0}, 0, false);
    }
    // The stock never goes below zero here, even if it ran out while the preview was waiting.
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < general->BuyArray2.size() &&
        general->BuyArray2[static_cast<std::size_t>(chosen)] > 0) {
        general->BuyArray2[static_cast<std::size_t>(chosen)] -= 1;
    }
    world().Destroy(preview);
    EndPlacement();
}

// Has no LevelOver test, and resets the buttons even when the hero is gone, so the player is not
// left with a dead confirm button.
void OpenShopScr::ConstructCancel() {
    if (!_GeneralScr) Bind();
    if (GeneralScr* general = _GeneralScr.get()) general->PlayClick();
    if (HeroScr* h = hero()) h->CancelConstruct();
    EndPlacement();
}

// Touches the buttons only; removing the preview is up to the caller.
void OpenShopScr::EndPlacement() {
    HudWidgets::Show(ConstructBt.get(), true);
    HudWidgets::Show(ConstructOkBt.get(), false);
    HudWidgets::Show(ConstructCancelBt.get(), false);
}

// The offsets are unsigned, so a result never lies left of or below CenterXY. With CenterXY (-500,
// -300), the offset (200, 100) gives (-300, -200, 0).
engine::Vector3 OpenShopScr::GetCenterPosition(std::uint16_t x, std::uint16_t y) const {
    return {CenterXY.x + static_cast<float>(x), CenterXY.y + static_cast<float>(y), 0};
}

// Undoes GetCenterPosition for x and y without rounding or range check; z passes through, which is
// why ConstructOk clears it.
engine::Vector3 OpenShopScr::SetCenterPosition(const engine::Vector3& pos) const {
    return {pos.x - CenterXY.x, pos.y - CenterXY.y, pos.z};
}

HeroScr* OpenShopScr::hero() const {
    engine::GameObject* o = HeroObj.get();
    return o != nullptr ? o->GetComponent<HeroScr>() : nullptr;
}

// WritePackage and listed_ are left out: both are filled at run time.
void OpenShopScr::Register(engine::Registry& r) {
    r.Add<OpenShopScr>("OpenShopScr")
        .field("ShopWindow", &OpenShopScr::ShopWindow)
        .field("isEnable", &OpenShopScr::isEnable)
        .field("Windows", &OpenShopScr::Windows)
        .field("HeroObj", &OpenShopScr::HeroObj)
        .field("GeneralObj", &OpenShopScr::GeneralObj)
        .field("CenterXY", &OpenShopScr::CenterXY)
        .field("ConstructBt", &OpenShopScr::ConstructBt)
        .field("ConstructOkBt", &OpenShopScr::ConstructOkBt)
        .field("ConstructCancelBt", &OpenShopScr::ConstructCancelBt)
        .field("ConstructButtons", &OpenShopScr::ConstructButtons)
        .field("_GeneralScr", &OpenShopScr::_GeneralScr)
        .field("ItemPos", &OpenShopScr::ItemPos)
        .field("FakeConstructIndex", &OpenShopScr::FakeConstructIndex)
        .field("NumItems", &OpenShopScr::NumItems)
        .field("ItemImages", &OpenShopScr::ItemImages)
        .method("OpenShopWindow", &OpenShopScr::OpenShopWindow)
        .method("ConstructCreateButtons", &OpenShopScr::ConstructCreateButtons)
        .method("ConstructOk", &OpenShopScr::ConstructOk)
        .method("ConstructCancel", &OpenShopScr::ConstructCancel);
}

}  // namespace holdout
