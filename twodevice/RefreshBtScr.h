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
/// the devices found in DeviceList (a ui::ScrollList lays them out; rows that are no device entry,
/// such as "Join by address", stay through every search), shows a waiting indicator when an entry
/// is pressed, names a host-name lookup on it while one runs, and takes the waiting indicators away
/// again while the link reports a failure.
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
    /// Shown while no device is listed.
    engine::Ref<engine::GameObject> EmptyHintObj;
    /// The window for typing an address (JoinByAddress).
    engine::TemplateRef AddressObj;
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
    /// Opens the window for typing the other computer's address.
    void JoinByAddress();

    /// The waiting indicator's texts: connecting, and looking up a host name.
    static constexpr const char* kConnectingText = "408";
    static constexpr const char* kLookingUpText = "420";

    static void Register(engine::Registry& r);

private:
    ui::Image* Indicator() const;
    /// The empty-list hint while no device is listed.
    void ShowHint() const;
    /// The waiting indicator says whether a host name is being looked up.
    void ShowProgress() const;
};

}  // namespace holdout
