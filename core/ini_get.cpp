/*
 * Fills this object's label with the text that number_val selects in the general controller's
 * language. Start, RefreshTexts and outside callers share Resfresh, which looks up controller and
 * label each time.
 */
#include "core/ini_get.h"

#include "core/GeneralScr.h"
#include "core/LangTable.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"

namespace holdout {

void ini_get::Resfresh() {
    _GeneralScr = GeneralScr::Of(world());
    ui::Text* label = gameObject().GetComponent<ui::Text>();
    // The world label is sought only when there is no ui::Text, which therefore wins if both
    // exist.
    ui::WorldText* worldLabel = label == nullptr ? gameObject().GetComponent<ui::WorldText>() : nullptr;
    if (label == nullptr && worldLabel == nullptr) return;
    const GeneralScr* g = _GeneralScr.get();
    // With no controller, or no language table in it yet, the label is emptied.
    const std::string text = g != nullptr && g->language
                                 ? LangTable::Text(*g->language, g->lang_os, LangTable::KeyFor(number_val))
                                 : std::string();
    if (label != nullptr) label->text = text;
    else worldLabel->text = text;
}

void ini_get::Register(engine::Registry& r) {
    r.Add<ini_get>("ini_get").field("number_val", &ini_get::number_val).method("Resfresh", &ini_get::Resfresh);
}

}  // namespace holdout
