/*
 * Words a purchase question and passes the answer back to the level selection that asked. Ask
 * fills the window, then Yes or No ends it by destroying its object. The price check and the
 * payment stay in LevelsBtScr::Buy.
 */
#include "menus/LevelOfferScr.h"

#include "core/GeneralScr.h"
#include "core/LangTable.h"
#include "menus/LevelsBtScr.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

#include <string>

namespace holdout {

namespace {

/// "Open level %1 for %2 %3?", then the word for diamonds after one, a few and many.
constexpr std::int32_t kQuestionText = 45;
// The first of a run of texts; Ask adds the count form of the cost to it to pick the right word.
constexpr std::int32_t kDiamondWords = 46;

}  // namespace

void LevelOfferScr::Ask(LevelsBtScr& seller, std::int32_t level, std::int32_t cost) {
    seller_ = &seller;
    Level = level;
    const GeneralScr* general = GeneralScr::Of(world());
    if (general == nullptr) return;
    const std::string diamonds = general->Text(kDiamondWords + LangTable::CountForm(general->lang_os, cost));
    // Levels count from 0 in the list and from 1 for the player, so index 1 is asked about as
    // level 2.
    question_ = LangTable::Fill(general->Text(kQuestionText), {std::to_string(level + 1), std::to_string(cost), diamonds});
    engine::GameObject* label = QuestionTx.get();
    if (auto* text = label != nullptr ? label->GetComponent<ui::Text>() : nullptr) text->text = question_;
}

void LevelOfferScr::Yes() {
    // The level asked about is bought, never another one selected meanwhile.
    if (LevelsBtScr* seller = seller_.get(); seller != nullptr && seller->SelectedLevel() == Level) seller->Buy();
    // Reached whether or not the level was bought, so the window does not stay up after Yes.
    Close();
}

void LevelOfferScr::No() {
    if (GeneralScr* general = GeneralScr::Of(world())) general->PlayClick();
    Close();
}

void LevelOfferScr::Close() { world().Destroy(&gameObject()); }

void LevelOfferScr::Register(engine::Registry& r) {
    r.Add<LevelOfferScr>("LevelOfferScr")
        .field("QuestionTx", &LevelOfferScr::QuestionTx)
        .field("Level", &LevelOfferScr::Level)
        .method("Yes", &LevelOfferScr::Yes)
        .method("No", &LevelOfferScr::No);
}

}  // namespace holdout
