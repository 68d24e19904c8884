#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

#include <cstdint>

namespace holdout {

/// What the barricade buttons of a player panel need from the panel they sit on (the panel
/// component implements this beside engine::Component): the player, the hero and the three
/// barricade buttons it shows and hides.
class BarricadePanel {
public:
    virtual ~BarricadePanel();

    /// Player number: 1 spends Money, any other Money2.
    virtual std::int32_t PanelHeroNumber() const = 0;
    /// The player's hero, or nullptr.
    virtual engine::GameObject* PanelHero() const = 0;
    /// The purchase button, the confirm button and the cancel button (nullptr when missing).
    virtual engine::GameObject* BuyBarricadeButton() const = 0;
    virtual engine::GameObject* AcceptBuildButton() const = 0;
    virtual engine::GameObject* CancelBuildButton() const = 0;

    /// The panel on `object`, or nullptr.
    static BarricadePanel* On(const engine::GameObject* object);
    /// The component that is the panel on the parent of `button`'s object, or nullptr.
    static engine::Component* OnParentOf(const engine::Component& button);
    /// Shows or hides one of the buttons; a missing one is skipped.
    static void Show(engine::GameObject* button, bool shown);

protected:
    BarricadePanel() = default;
    BarricadePanel(const BarricadePanel&) = default;
    BarricadePanel& operator=(const BarricadePanel&) = default;
};

}  // namespace holdout
