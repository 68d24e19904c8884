/*
 * Shows or hides the text on its object by whether the latest save failed, checked at each update
 * in a web browser; elsewhere Start hides the text and disables the component.
 */
#include "menus/SavesNoticeScr.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PlatformInfo.h"
#include "platform/engine/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

namespace holdout {

void SavesNoticeScr::Start() {
    if (engine::PlatformInfo::KindOf(world()) != engine::PlatformKind::WebBrowser) {
        if (auto* line = gameObject().GetComponent<ui::Text>()) line->setEnabled(false);
        setEnabled(false);
        return;
    }
    Update();
}

void SavesNoticeScr::Update() {
    const prefs::PrefStore* store = world().service<prefs::PrefStore>();
    if (auto* line = gameObject().GetComponent<ui::Text>()) {
        // A missing store counts as a failure, since nothing can be kept without one.
        line->setEnabled(store == nullptr || !store->lastError().empty());
    }
}

void SavesNoticeScr::Register(engine::Registry& r) { r.Add<SavesNoticeScr>("SavesNoticeScr"); }

}  // namespace holdout
