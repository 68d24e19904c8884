/*
 * Runs one upgrade of the shop: Start works out which table cell the button sells, and SelectSpell
 * presents the upgrade and hands its details to the buy button. The hero number comes from the
 * parent object's name, so Start has to run before anything that consults the table. SellsACell
 * guards the reads of that table, and CheckIsBuyed turns a cell holding 1 into the bought look.
 */
#include "menus/SpellScr.h"

#include "core/GeneralScr.h"
#include "core/LangTable.h"
#include "menus/OkSpellBtScr.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "toolkit/UniScrs.h"

#include <spdlog/spdlog.h>

namespace holdout {

namespace {

constexpr int kPrice = 0;
constexpr int kPricePart = 1;
constexpr int kSelectionMark = 2;
constexpr int kBoughtMark = 3;

/// The text with every "Hero" taken out.
std::string WithoutHero(std::string name) {
    // The search resumes where the text was cut, because what followed has moved down to that
    // position: "Hero3" becomes "3" and "Hero1Hero2" becomes "12".
    for (std::size_t at = name.find("Hero"); at != std::string::npos; at = name.find("Hero", at)) name.erase(at, 4);
    return name;
}

}  // namespace

void SpellScr::Start() {
    const engine::Transform* panel = transform().parent();
    const auto number = panel != nullptr ? UniScrs::ParseInt32(WithoutHero(panel->gameObject().name())) : std::nullopt;
    // No parent, or a name that leaves no number, gives 0, which SellsACell refuses.
    HeroNumber = number.value_or(0);
    _GeneralScr = GeneralScr::Of(world());
    if (Cost < 0) {
        // A negative price would pay the player for the upgrade.
        spdlog::error("{}: costs {} diamonds; taken as free", gameObject().name(), Cost);
        Cost = 0;
    }
    // Needs HeroNumber and _GeneralScr, both set above, since the check reads them.
    if (!SellsACell()) {
        spdlog::error("{}: panel '{}' and upgrade {} name no cell of the upgrade table; the button sells nothing",
                      gameObject().name(), panel != nullptr ? panel->gameObject().name() : "", Index);
    }
    if (engine::Transform* price = transform().GetChild(kPrice)) {
        if (auto* label = price->gameObject().GetComponent<ui::Text>()) label->text = std::to_string(Cost);
    }
    DescrObj = world().Find("DescrImg");
    CheckIsBuyed();
}

bool SpellScr::SellsACell() const {
    const GeneralScr* g = _GeneralScr.get();
    if (g == nullptr || HeroNumber < 1 || Index < 0) return false;
    // The test for numbers below 1 comes first, as a negative value cast to an unsigned size would
    // wrap to a huge one. Hero 3 with Index 5 means row 2, column 5, so the table needs at least
    // three rows and that row at least six cells.
    const auto row = static_cast<std::size_t>(HeroNumber - 1);
    return row < g->HeroUpgrades.size() && static_cast<std::size_t>(Index) < g->HeroUpgrades[row].size();
}

void SpellScr::CheckIsBuyed() {
    if (!SellsACell()) return;
    const GeneralScr* g = _GeneralScr.get();
    // Any value but 1 returns here and leaves IsBuyed and the children as they are; this method
    // never takes the bought look back.
    if (g->HeroUpgrades[static_cast<std::size_t>(HeroNumber - 1)][static_cast<std::size_t>(Index)] != 1) return;
    IsBuyed = true;
    ShowChild(kPrice, false);
    ShowChild(kPricePart, false);
    ShowChild(kBoughtMark, true);
}

void SpellScr::SelectSpell() {
    GeneralScr* g = _GeneralScr.get();
    if (g == nullptr) return;
    g->PlayClick();
    // Rebuilt on each press, so the list doesn't grow with repeated selections.
    SpellObjs.clear();
    for (engine::GameObject* o : world().FindGameObjectsWithTag("Spells")) {
        SpellObjs.emplace_back(o);
        if (engine::Transform* mark = o->transform().GetChild(kSelectionMark)) mark->gameObject().SetActive(false);
    }
    // Has to follow the loop, which also puts out this button's own mark when it carries the tag.
    ShowChild(kSelectionMark, true);
    SetText();

    engine::GameObject* ok = OkSpellObj.get();
    auto* buy = ok != nullptr ? ok->GetComponent<OkSpellBtScr>() : nullptr;
    auto* button = ok != nullptr ? ok->GetComponent<ui::Button>() : nullptr;
    if (buy == nullptr || button == nullptr) {
        spdlog::error("{}: no buy button to arm", gameObject().name());
        return;
    }
    // The exact price is enough: with a Cost of 10, 10 diamonds arm the buy button and 9 do not.
    if (SellsACell() && g->Almazes >= Cost && !IsBuyed) {
        buy->Index = Index;
        buy->Cost = Cost;
        buy->SpellObj = &gameObject();
        buy->HeroNumber = HeroNumber;
        button->interactable = true;
    } else {
        // Only the button is locked; the details of an earlier selection stay in the buy
        // component.
        button->interactable = false;
    }
}

void SpellScr::SetText() {
    engine::GameObject* box = DescrObj.get();
    engine::Transform* line = box != nullptr ? box->transform().GetChild(0) : nullptr;
    auto* label = line != nullptr ? line->gameObject().GetComponent<ui::Text>() : nullptr;
    if (label == nullptr) {
        spdlog::error("{}: no description label on \"DescrImg\"", gameObject().name());
        return;
    }
    // The full stop and the space after it belong to the yellow part: a title "Shield" with the
    // text "Blocks one hit" reads "Shield. Blocks one hit".
    label->text = "<color=yellow>" + Localised(TitleNameIni) + ". </color>" + Localised(TextNameIni);
}

std::string SpellScr::Localised(const std::string& key) const {
    const GeneralScr* g = _GeneralScr.get();
    // Without a controller or a loaded language the text is empty, not an error.
    return g != nullptr && g->language ? LangTable::Text(*g->language, g->lang_os, key) : std::string();
}

void SpellScr::ShowChild(int index, bool shown) const {
    if (engine::Transform* child = transform().GetChild(index)) child->gameObject().SetActive(shown);
}

void SpellScr::Register(engine::Registry& r) {
    r.Add<SpellScr>("SpellScr")
        .field("Index", &SpellScr::Index)
        .field("Cost", &SpellScr::Cost)
        .field("IsBuyed", &SpellScr::IsBuyed)
        .field("TitleNameIni", &SpellScr::TitleNameIni)
        .field("TextNameIni", &SpellScr::TextNameIni)
        .field("OkSpellObj", &SpellScr::OkSpellObj)
        .method("SelectSpell", &SpellScr::SelectSpell)
        .method("CheckIsBuyed", &SpellScr::CheckIsBuyed)
        .method("SetText", &SpellScr::SetText);
}

}  // namespace holdout
