/*
 * Gives interface code short forms for common changes to engine objects. The helpers that take a
 * pointer accept null, so a lookup can be passed straight into a change, as in SetLabel(Child(o,
 * 1), text), without a check between them. They keep no state of their own and work on the object
 * or controller passed in.
 */
#include "hud/HudWidgets.h"

#include "core/GeneralScr.h"
#include "hud/PlayerInterfaceScr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace holdout {

engine::GameObject* HudWidgets::Child(engine::GameObject* o, int index) {
    if (o == nullptr) return nullptr;
    engine::Transform* t = o->transform().GetChild(index);
    return t != nullptr ? &t->gameObject() : nullptr;
}

bool HudWidgets::Shown(const engine::GameObject* o) { return o != nullptr && o->activeSelf(); }

void HudWidgets::Show(engine::GameObject* o, bool shown) {
    // SetActive is called only on a real change, so callers may repeat the same request freely.
    if (o != nullptr && o->activeSelf() != shown) o->SetActive(shown);
}

void HudWidgets::SetLabel(engine::GameObject* o, const std::string& text) {
    if (o == nullptr) return;
    if (auto* label = o->GetComponentInChildren<ui::Text>(true)) label->text = text;
}

void HudWidgets::SetLabelColor(engine::GameObject* o, const engine::Color& color) {
    if (o == nullptr) return;
    if (auto* label = o->GetComponentInChildren<ui::Text>(true)) label->color = color;
}

engine::Color HudWidgets::LabelColor(engine::GameObject* o) {
    const auto* label = o != nullptr ? o->GetComponentInChildren<ui::Text>(true) : nullptr;
    return label != nullptr ? label->color : engine::Color::white();
}

void HudWidgets::SetPicture(engine::GameObject* o, const engine::AssetRef<ui::Sprite>& sprite) {
    // An empty sprite leaves the present picture in place rather than blanking it.
    if (o == nullptr || !sprite) return;
    if (auto* image = o->GetComponent<ui::Image>()) image->sprite = sprite;
}

void HudWidgets::SetClickable(engine::GameObject* o, bool clickable) {
    if (o == nullptr) return;
    // Only the object itself is searched, unlike the labels, which may sit on a child.
    if (auto* button = o->GetComponent<ui::Button>()) button->interactable = clickable;
}

PlayerInterfaceScr* HudWidgets::ParentPanel(const engine::GameObject& o) {
    // Looks exactly one level up: a button nested deeper in the panel gets nullptr.
    engine::Transform* parent = o.transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<PlayerInterfaceScr>() : nullptr;
}

GeneralScr* HudWidgets::Controller(const engine::GameObject& o) {
    return GeneralScr::Of(o.world());
}

float& HudWidgets::Purse(GeneralScr& general, std::int32_t heroNumber) {
    // Returns a reference into the controller, so adding or subtracting through it changes the
    // player's money directly. Players 2, 3 and 4 share one purse.
    return heroNumber == 1 ? general.Money : general.Money2;
}

std::int32_t HudWidgets::PanelPlayer(std::int32_t heroNumber) {
    // Panel 3 gives 3, while 0 or 5 gives 2.
    return heroNumber >= 1 && heroNumber <= 4 ? heroNumber : 2;
}

void HudWidgets::Burst(engine::GameObject& button, const engine::TemplateRef& burst) {
    if (!burst) return;
    // The copy goes under the button's parent, not the button, so it does not depend on the button
    // staying shown.
    button.world().Instantiate(*burst.get(), button.transform().position(), {}, button.transform().parent());
}

void HudWidgets::Cue(GeneralScr* general, std::int32_t cue) {
    if (general != nullptr) general->PlaySound(cue);
}

std::string HudWidgets::Price(float value) {
    // Rounds to a whole number, halves away from zero: 12.4 reads "12" and 12.5 reads "13".
    // Converting the float directly would print six decimals.
    return std::to_string(static_cast<long long>(std::lround(value)));
}

}  // namespace holdout
