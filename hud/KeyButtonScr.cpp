#include "hud/KeyButtonScr.h"

#include "core/GeneralScr.h"
#include "hud/HudWidgets.h"
#include "hud/PlayerInterfaceScr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/ButtonHints.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace holdout {

namespace {

/// The hint label: a dark tag in the button's top left corner.
constexpr engine::Vector2 kHintSize{46, 20};
constexpr engine::Vector2 kHintInset{3, -3};
constexpr int kHintFontSize = 15;

}  // namespace

std::int32_t KeyButtonScr::Player() const {
    const auto* panel = gameObject().GetComponentInParent<PlayerInterfaceScr>();
    return PerPlayer && panel != nullptr ? panel->HeroNumber : 1;
}

void KeyButtonScr::Start() {
    if (world().service<input::ButtonHints>() == nullptr || ButtonName.empty()) return;
    engine::GameObject& label = world().CreateObject("KeyHint", &transform());
    auto& rect = label.AddComponent<ui::RectTransform>();
    rect.setAnchorMin({0, 1});
    rect.setAnchorMax({0, 1});
    rect.setPivot({0, 1});
    rect.setAnchoredPosition(kHintInset);
    rect.setSizeDelta(kHintSize);
    auto& back = label.AddComponent<ui::Image>();
    back.color = {0.08f, 0.08f, 0.12f, 0.75f};
    back.raycastTarget = false;
    engine::GameObject& text = world().CreateObject("Tx", &label.transform());
    auto& textRect = text.AddComponent<ui::RectTransform>();
    textRect.setAnchorMin({0, 0});
    textRect.setAnchorMax({1, 1});
    textRect.setSizeDelta({0, 0});
    auto& words = text.AddComponent<ui::Text>();
    words.fontSize = kHintFontSize;
    words.color = {1, 0.95f, 0.75f, 1};
    words.alignment = ui::TextAlignment::MiddleCenter;
    words.raycastTarget = false;
    hintLabel_ = &label;
    hintVersion_ = 0;
    hint_.clear();
    ShowHint();
}

void KeyButtonScr::ShowHint() {
    auto* hints = world().service<input::ButtonHints>();
    engine::GameObject* label = hintLabel_.get();
    if (hints == nullptr || label == nullptr) return;
    hints->Follow(world());
    const std::string now = hints->Hint(VirtualButton(), Player());
    if (now == hint_ && hints->version() == hintVersion_ && label->activeSelf() == !now.empty()) return;
    hint_ = now;
    hintVersion_ = hints->version();
    label->SetActive(!now.empty());
    HudWidgets::SetLabel(label, now);
}

std::string KeyButtonScr::VirtualButton() const {
    if (!PerPlayer) return ButtonName;
    const auto* panel = gameObject().GetComponentInParent<PlayerInterfaceScr>();
    return panel != nullptr ? ButtonName + std::to_string(panel->HeroNumber) : ButtonName;
}

void KeyButtonScr::Update() {
    ShowHint();
    const auto* input = world().service<input::InputSystem>();
    if (input == nullptr || ButtonName.empty() || !input->GetButtonDown(VirtualButton())) return;
    // The pause window covers the buttons from the pointer; keys are kept off them the same way.
    const GeneralScr* general = HudWidgets::Controller(gameObject());
    if (general != nullptr && general->isPaused) return;
    auto* button = gameObject().GetComponent<ui::Button>();
    if (button != nullptr && button->interactable && button->enabled()) button->Click();
}

void KeyButtonScr::Register(engine::Registry& r) {
    r.Add<KeyButtonScr>("KeyButtonScr")
        .field("ButtonName", &KeyButtonScr::ButtonName)
        .field("PerPlayer", &KeyButtonScr::PerPlayer);
}

}  // namespace holdout
