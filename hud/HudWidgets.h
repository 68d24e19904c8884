#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Color.h"
#include "platform/engine/Template.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

namespace holdout {

class GeneralScr;
class PlayerInterfaceScr;

/// The small operations the panel's buttons share: children by index, showing and hiding,
/// labels, pictures, the player's purse, bursts and sound cues. Every one of them accepts a
/// missing object and then does nothing.
class HudWidgets {
public:
    /// Child `index` of the object, or nullptr.
    static engine::GameObject* Child(engine::GameObject* o, int index);
    /// Whether the object exists and is shown itself (its parents may hide it).
    static bool Shown(const engine::GameObject* o);
    static void Show(engine::GameObject* o, bool shown);

    /// The text label on the object or below it.
    static void SetLabel(engine::GameObject* o, const std::string& text);
    static void SetLabelColor(engine::GameObject* o, const engine::Color& color);
    /// The label's colour, or white when there is no label.
    static engine::Color LabelColor(engine::GameObject* o);

    /// The picture of the object's own image.
    static void SetPicture(engine::GameObject* o, const engine::AssetRef<ui::Sprite>& sprite);
    /// Whether the object's button takes clicks.
    static void SetClickable(engine::GameObject* o, bool clickable);

    /// The player panel on the object's parent (a panel's buttons are its children), or nullptr.
    static PlayerInterfaceScr* ParentPanel(const engine::GameObject& o);
    /// The general controller on "GeneralObj", or nullptr.
    static GeneralScr* Controller(const engine::GameObject& o);

    /// The purse of a player: Money for player 1, Money2 for every other player.
    static float& Purse(GeneralScr& general, std::int32_t heroNumber);
    /// The player whose hero a panel of that number binds: players 1 to 4 their own, any other number the
    /// second player's.
    static std::int32_t PanelPlayer(std::int32_t heroNumber);
    /// A copy of `burst` at the button's position, under the button's parent.
    static void Burst(engine::GameObject& button, const engine::TemplateRef& burst);
    /// Plays sound cue `cue` when sound is on (the controller checks that itself).
    static void Cue(GeneralScr* general, std::int32_t cue);

    /// Price labels and unaffordable prices.
    static std::string Price(float value);
    static constexpr engine::Color kUnaffordable{1, 0, 0, 1};
};

}  // namespace holdout
