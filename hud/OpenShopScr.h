#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Sprite.h"
#include "toolkit/BluetoothWritePackage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace holdout {

class GeneralScr;
class HeroScr;

/// The construction shop window of player 1. One instance sits on each of the window's three
/// buttons: the open button (OpenShopWindow, then ConstructCreateButtons), the confirm button
/// (ConstructOk) and the cancel button (ConstructCancel).
///
/// The window's first child holds the list container as its own first child; the container's
/// first child is kept (a title or a spacer), the entries for the stocked barricade kinds follow.
/// Confirming builds the barricade on this device, or on the client of two-device play sends
/// the placement to the server, which builds it.
///
/// On one device the level stands still while the window is open (in two-device play it goes on);
/// the list follows the stock at once while the window is open. Once the level is over (won,
/// lost, or the other device gone) the window closes, a placement from stock is called off and
/// the open button no longer answers, neither to the pointer nor to its key.
class OpenShopScr : public engine::Component {
public:
    static constexpr std::int32_t kKinds = 3;
    static constexpr float kEntryStep = 200;
    static constexpr engine::Vector2 kFirstEntry{-327, -107};

    engine::Ref<engine::GameObject> ShopWindow;
    /// The window was shown before the last toggle.
    bool isEnable = false;
    /// Everything tagged "Windows", found at each toggle.
    std::vector<engine::Ref<engine::GameObject>> Windows;
    engine::Ref<engine::GameObject> HeroObj;
    engine::Ref<engine::GameObject> GeneralObj;
    /// Origin of wire positions; the general controller's, copied on start.
    engine::Vector2 CenterXY;
    engine::Ref<engine::GameObject> ConstructBt;
    engine::Ref<engine::GameObject> ConstructOkBt;
    engine::Ref<engine::GameObject> ConstructCancelBt;
    /// Entry 0 is the list entry template.
    std::vector<engine::TemplateRef> ConstructButtons;
    /// Made on start with capacity 10.
    std::optional<BluetoothWritePackage> WritePackage;
    engine::Ref<GeneralScr> _GeneralScr;
    /// The last placement sent, as an offset from CenterXY.
    engine::Vector3 ItemPos;
    /// The barricade kind actually built by the last confirm.
    std::int32_t FakeConstructIndex = 0;
    /// Entries in the list.
    std::int32_t NumItems = 0;
    /// The picture of each barricade kind in the list.
    std::vector<engine::AssetRef<ui::Sprite>> ItemImages;

    void Start() override;
    void Update() override;

    void OpenShopWindow();
    void ConstructCreateButtons();
    void ConstructOk();
    void ConstructCancel();

    /// Wire positions (offsets from CenterXY) to world positions and back.
    engine::Vector3 GetCenterPosition(std::uint16_t x, std::uint16_t y) const;
    engine::Vector3 SetCenterPosition(const engine::Vector3& pos) const;

    /// The list container of the window, or nullptr.
    engine::GameObject* ListContainer() const;
    /// Won, lost, or the other device gone: the shop is closed for the rest of the level.
    bool LevelOver() const;

    static void Register(engine::Registry& r);

private:
    /// Finds the hero and the general controller. The confirm and cancel buttons start hidden, so
    /// a press may come before their first frame: the operations bind on demand too.
    void Bind();
    HeroScr* hero() const;
    /// Shows the open button again and hides confirm and cancel.
    void EndPlacement();
    /// Lists the stocked kinds in the window, as they are now.
    void ListStock();
    /// Whether the stock differs from what the list shows.
    bool StockChanged() const;
    /// At the level's end: the window closed, a placement from stock called off, the open button off.
    void CloseForGood();

    /// The stock of each kind when the list was last built.
    std::array<std::int32_t, kKinds> listed_{};
};

}  // namespace holdout
