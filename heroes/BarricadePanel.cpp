/*
 * Looks up the panel among an object's live components and switches its buttons on or off.
 */
#include "heroes/BarricadePanel.h"

#include "platform/engine/Component.h"

namespace holdout {

BarricadePanel::~BarricadePanel() = default;

BarricadePanel* BarricadePanel::On(const engine::GameObject* object) {
    if (object == nullptr) return nullptr;
    for (const auto& c : object->components()) {
        if (c->destroyed()) continue;
        if (auto* panel = dynamic_cast<BarricadePanel*>(c.get())) return panel;
    }
    return nullptr;
}

engine::Component* BarricadePanel::OnParentOf(const engine::Component& button) {
    const engine::Transform* parent = button.transform().parent();
    // BarricadePanel does not derive from engine::Component, so the cast goes sideways through the
    // concrete panel; nullptr stays nullptr.
    return parent != nullptr ? dynamic_cast<engine::Component*>(On(&parent->gameObject())) : nullptr;
}

void BarricadePanel::Show(engine::GameObject* button, bool shown) {
    if (button != nullptr) button->SetActive(shown);
}

}  // namespace holdout
