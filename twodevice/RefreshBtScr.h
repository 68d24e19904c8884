#pragma once

#include "core/GeneralScr.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "twodevice/GBtScr.h"

namespace ui {
class Image;
}

namespace holdout {

/// The client's device-search screen: starts a search on entry and on the refresh button, lists
/// the devices found in DeviceList (one under the other), shows a waiting indicator when an entry
/// is pressed, and takes the waiting indicators away again while the link reports a failure.
///
/// The search indicator "RefreshObj" has its image on while a search is shown as running; a press
/// of the refresh button then starts nothing new. After SearchSeconds the indicator goes off and
/// the button searches afresh.
class RefreshBtScr : public engine::Component {
public:
    engine::Ref<GBtScr> _GBtScr;
    /// The search indicator ("RefreshObj" when not set).
    engine::Ref<engine::GameObject> RefreshObj;
    engine::Ref<GeneralScr> _GeneralScr;
    /// The waiting indicator shown while connecting (tagged "Loader").
    engine::TemplateRef LoaderObj;
    /// Where the entries of found devices go, and the template of one entry (handed to the front,
    /// which lasts the whole run while the list belongs to this screen).
    engine::Ref<engine::GameObject> DeviceList;
    engine::TemplateRef DeviceObj;
    /// Shown while the list is empty.
    engine::Ref<engine::GameObject> EmptyHintObj;
    /// Canvas units from one entry to the next, downwards.
    float EntrySpacing = 84;
    /// How long a search shows as running, seconds.
    float SearchSeconds = 10;

    void Start() override;
    void Update() override;

    /// The refresh button: starts a search unless one shows as running.
    void ButtonClick();
    /// A device entry was pressed: the waiting indicator.
    void DeviceClicked();
    /// The indicator goes off (scheduled by name).
    void SearchDone();

    static void Register(engine::Registry& r);

private:
    ui::Image* Indicator() const;
    void LayOutEntries() const;
};

}  // namespace holdout
