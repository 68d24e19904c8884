#include "core/KeyHintTag.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/ButtonHints.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace holdout {

namespace {

constexpr engine::Vector2 kSize{46, 20};
constexpr engine::Vector2 kInset{3, -3};
constexpr int kFontSize = 15;
/// Longer names widen the tag: the width of one letter at that size, and the margin on both sides.
constexpr float kLetterWidth = 9;
constexpr float kMargin = 12;
/// On a button narrower than this (a window's closing cross) a tag in the corner would lie over the button's own
/// mark: the tag stands beside it, outside its left edge, instead.
constexpr float kNarrowButton = 64;
constexpr engine::Vector2 kBeside{-4, 0};

/// Letters, not bytes, of UTF-8 words ("Й" is one).
std::size_t Letters(const std::string& words) {
    std::size_t n = 0;
    for (const char c : words) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}  // namespace

void KeyHintTag::Attach(engine::World& world, engine::GameObject& button) {
    if (world.service<input::ButtonHints>() == nullptr) return;
    engine::GameObject& label = world.CreateObject("KeyHint", &button.transform());
    const auto* buttonRect = button.GetComponent<ui::RectTransform>();
    const bool beside = buttonRect != nullptr && buttonRect->size().x < kNarrowButton;
    auto& rect = label.AddComponent<ui::RectTransform>();
    rect.setAnchorMin({0, 1});
    rect.setAnchorMax({0, 1});
    rect.setPivot({beside ? 1.0f : 0.0f, 1});
    rect.setAnchoredPosition(beside ? kBeside : kInset);
    rect.setSizeDelta(kSize);
    auto& back = label.AddComponent<ui::Image>();
    back.color = {0.08f, 0.08f, 0.12f, 0.75f};
    back.raycastTarget = false;
    engine::GameObject& text = world.CreateObject("Tx", &label.transform());
    auto& textRect = text.AddComponent<ui::RectTransform>();
    textRect.setAnchorMin({0, 0});
    textRect.setAnchorMax({1, 1});
    textRect.setSizeDelta({0, 0});
    auto& words = text.AddComponent<ui::Text>();
    words.fontSize = kFontSize;
    words.color = {1, 0.95f, 0.75f, 1};
    words.alignment = ui::TextAlignment::MiddleCenter;
    words.raycastTarget = false;
    words.wrap = false;
    label.SetActive(false);
    label_ = &label;
    shown_.clear();
    button_.clear();
}

void KeyHintTag::Show(engine::World& world, const std::string& virtualButton, int player) {
    auto* hints = world.service<input::ButtonHints>();
    engine::GameObject* label = label_.get();
    if (hints == nullptr || label == nullptr) return;
    hints->Follow(world);
    if (hints->version() == version_ && virtualButton == button_ && player == player_ &&
        label->activeSelf() == !shown_.empty()) {
        return;
    }
    const std::string now = hints->Hint(virtualButton, player);
    version_ = hints->version();
    button_ = virtualButton;
    player_ = player;
    shown_ = now;
    label->SetActive(!now.empty());
    if (auto* words = label->GetComponentInChildren<ui::Text>(true)) words->text = now;
    if (auto* rect = label->GetComponent<ui::RectTransform>()) {
        rect->setSizeDelta({std::max(kSize.x, kLetterWidth * static_cast<float>(Letters(now)) + kMargin), kSize.y});
    }
}

}  // namespace holdout
