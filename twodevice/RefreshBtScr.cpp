#include "twodevice/RefreshBtScr.h"

#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/UniScrs.h"

#include <spdlog/spdlog.h>

namespace holdout {

void RefreshBtScr::Start() {
    if (GBtScr* gbt = GBtScr::Of(world())) _GBtScr = gbt;
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
    if (!RefreshObj) RefreshObj = world().Find("RefreshObj");
    if (GBtScr* front = _GBtScr.get()) {
        if (DeviceList) front->Content = DeviceList;
        if (DeviceObj) front->DeviceObj = DeviceObj;
    }
    ButtonClick();
}

void RefreshBtScr::Update() {
    if (GBtScr* front = _GBtScr.get(); front != nullptr && front->isPairFailed) {
        auto loaders = world().FindGameObjectsWithTag("Loader");
        if (!loaders.empty()) world().Destroy(loaders.front());
    }
    LayOutEntries();
}

void RefreshBtScr::LayOutEntries() const {
    engine::GameObject* list = DeviceList.get();
    int shown = 0;
    if (list != nullptr) {
        for (engine::Transform* child : list->transform().children()) {
            if (child->gameObject().destroyed()) continue;
            if (auto* rect = child->gameObject().GetComponent<ui::RectTransform>()) {
                rect->setAnchoredPosition({0, -EntrySpacing * static_cast<float>(shown)});
            }
            ++shown;
        }
    }
    if (engine::GameObject* hint = EmptyHintObj.get(); hint != nullptr && hint->activeSelf() != (shown == 0)) {
        hint->SetActive(shown == 0);
    }
}

ui::Image* RefreshBtScr::Indicator() const {
    engine::GameObject* refresh = RefreshObj.get();
    return refresh != nullptr ? refresh->GetComponent<ui::Image>() : nullptr;
}

void RefreshBtScr::ButtonClick() {
    ui::Image* image = Indicator();
    if (image != nullptr && image->enabled()) return;
    GBtScr* front = _GBtScr.get();
    if (front == nullptr) {
        spdlog::error("RefreshBtScr: no transport front on \"GBtObj\"");
        return;
    }
    front->GBt_Find();
    if (image != nullptr) image->setEnabled(true);
    CancelInvoke("SearchDone");
    Invoke("SearchDone", SearchSeconds);
}

void RefreshBtScr::SearchDone() {
    if (ui::Image* image = Indicator()) image->setEnabled(false);
}

void RefreshBtScr::DeviceClicked() { UniScrs::CreateUIObject(world(), LoaderObj, 0, 0, 0, 0, 0, 0, 0); }

void RefreshBtScr::Register(engine::Registry& r) {
    r.Add<RefreshBtScr>("RefreshBtScr")
        .field("_GBtScr", &RefreshBtScr::_GBtScr)
        .field("RefreshObj", &RefreshBtScr::RefreshObj)
        .field("_GeneralScr", &RefreshBtScr::_GeneralScr)
        .field("LoaderObj", &RefreshBtScr::LoaderObj)
        .field("DeviceList", &RefreshBtScr::DeviceList)
        .field("DeviceObj", &RefreshBtScr::DeviceObj)
        .field("EmptyHintObj", &RefreshBtScr::EmptyHintObj)
        .field("EntrySpacing", &RefreshBtScr::EntrySpacing)
        .field("SearchSeconds", &RefreshBtScr::SearchSeconds)
        .method("ButtonClick", &RefreshBtScr::ButtonClick)
        .method("DeviceClicked", &RefreshBtScr::DeviceClicked)
        .method("SearchDone", &RefreshBtScr::SearchDone);
}

}  // namespace holdout
