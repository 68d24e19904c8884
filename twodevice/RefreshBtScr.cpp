/*
 * Runs the device search screen. Start hands the list and the entry template to the transport
 * front and then presses the refresh button itself; after that each update clears loaders on a
 * failed pairing and brings the hint and the loader texts in line with what is there. No flag
 * records a running search: the enabled image of the indicator is that state, set by ButtonClick
 * and cleared by the SearchDone it schedules.
 */
#include "twodevice/RefreshBtScr.h"

#include "core/ini_get.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/UniScrs.h"
#include "twodevice/DeviceBt.h"

#include <spdlog/spdlog.h>

namespace holdout {

void RefreshBtScr::Start() {
    // A reference that was already set stays when the lookup finds nothing.
    if (GBtScr* gbt = GBtScr::Of(world())) _GBtScr = gbt;
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
    if (!RefreshObj) RefreshObj = world().Find("RefreshObj");
    if (GBtScr* front = _GBtScr.get()) {
        if (DeviceList) front->Content = DeviceList;
        if (DeviceObj) front->DeviceObj = DeviceObj;
    }
    // Comes after the hand-over, so the front already holds this screen's list and template when
    // GBt_Find is called.
    ButtonClick();
}

void RefreshBtScr::Update() {
    if (GBtScr* front = _GBtScr.get(); front != nullptr && front->isPairFailed) {
        auto loaders = world().FindGameObjectsWithTag("Loader");
        // One loader goes per update; several take as many updates, as long as isPairFailed stays
        // set.
        if (!loaders.empty()) world().Destroy(loaders.front());
    }
    ShowHint();
    ShowProgress();
}

void RefreshBtScr::ShowHint() const {
    bool listed = false;
    if (const engine::GameObject* list = DeviceList.get()) {
        for (const engine::Transform* child : list->transform().children()) {
            // Rows already marked destroyed may still be children here, so they must not count as
            // listed devices.
            listed = listed || (!child->gameObject().destroyed() && child->gameObject().GetComponent<DeviceBt>() != nullptr);
        }
    }
    // The hint is wrong exactly when its active state equals listed, so SetActive is called only
    // on a change.
    if (engine::GameObject* hint = EmptyHintObj.get(); hint != nullptr && hint->activeSelf() == listed) {
        hint->SetActive(!listed);
    }
}

void RefreshBtScr::ShowProgress() const {
    GBtScr* front = _GBtScr.get();
    if (front == nullptr) return;
    const char* text = front->LookingUp() ? kLookingUpText : kConnectingText;
    for (engine::GameObject* loader : world().FindGameObjectsWithTag("Loader")) {
        engine::Transform* label = loader->transform().Find("WaitTx");
        auto* line = label != nullptr ? label->gameObject().GetComponent<ini_get>() : nullptr;
        // Comparing first keeps Resfresh from running on every update.
        if (line != nullptr && line->number_val != text) {
            line->number_val = text;
            line->Resfresh();
        }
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
    // Leaving before the indicator goes on lets the next press try again at once.
    if (front == nullptr) {
        spdlog::error("RefreshBtScr: no transport front on \"GBtObj\"");
        return;
    }
    front->GBt_Find();
    if (image != nullptr) image->setEnabled(true);
    // Without an indicator image every press searches anew; cancelling first leaves one SearchDone
    // pending, timed from the latest press.
    CancelInvoke("SearchDone");
    Invoke("SearchDone", SearchSeconds);
}

void RefreshBtScr::SearchDone() {
    // Only the indicator changes here; the front is not told to stop.
    if (ui::Image* image = Indicator()) image->setEnabled(false);
}

void RefreshBtScr::DeviceClicked() { UniScrs::CreateUIObject(world(), LoaderObj, 0, 0, 0, 0, 0, 0, 0); }

void RefreshBtScr::JoinByAddress() { UniScrs::CreateUIObject(world(), AddressObj, 0, 0, 0, 0, 0, 0, 0); }

void RefreshBtScr::Register(engine::Registry& r) {
    r.Add<RefreshBtScr>("RefreshBtScr")
        .field("_GBtScr", &RefreshBtScr::_GBtScr)
        .field("RefreshObj", &RefreshBtScr::RefreshObj)
        .field("_GeneralScr", &RefreshBtScr::_GeneralScr)
        .field("LoaderObj", &RefreshBtScr::LoaderObj)
        .field("DeviceList", &RefreshBtScr::DeviceList)
        .field("DeviceObj", &RefreshBtScr::DeviceObj)
        .field("EmptyHintObj", &RefreshBtScr::EmptyHintObj)
        .field("AddressObj", &RefreshBtScr::AddressObj)
        .field("SearchSeconds", &RefreshBtScr::SearchSeconds)
        .method("ButtonClick", &RefreshBtScr::ButtonClick)
        .method("DeviceClicked", &RefreshBtScr::DeviceClicked)
        .method("SearchDone", &RefreshBtScr::SearchDone)
        .method("JoinByAddress", &RefreshBtScr::JoinByAddress);
}

}  // namespace holdout
