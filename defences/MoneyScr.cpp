/*
 * Writes a player's purse into a text label every frame. The panel above the counter decides which
 * of the two purses is read.
 */
#include "defences/MoneyScr.h"

#include "core/GeneralScr.h"
#include "heroes/BarricadePanel.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace holdout {

void MoneyScr::Start() { General = GeneralScr::ObjectOf(world()); }

void MoneyScr::Update() {
    engine::GameObject* general = General.get();
    const auto* purses = general != nullptr ? general->GetComponent<GeneralScr>() : nullptr;
    engine::Transform* first = transform().GetChild(0);
    auto* label = first != nullptr ? first->gameObject().GetComponent<ui::Text>() : nullptr;
    // If the purse or the label is missing, nothing is written and any old text stays.
    if (purses == nullptr || label == nullptr) return;
    label->text = Text(PlayerNumber() == 1 ? purses->Money : purses->Money2);
}

std::int32_t MoneyScr::PlayerNumber() const {
    const engine::Transform* parent = transform().parent();
    const BarricadePanel* panel = parent != nullptr ? BarricadePanel::On(&parent->gameObject()) : nullptr;
    return panel != nullptr ? panel->PanelHeroNumber() : 1;
}

std::string MoneyScr::Text(float money) {
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(money)) return "0";
    // A float of this size is no purse any more; the bound keeps the conversion defined.
    constexpr float kLimit = 1e9f;
    // Floor rounds towards minus infinity: 99.9 shows 99, and -0.5 shows -1.
    return std::to_string(static_cast<long long>(std::floor(std::clamp(money, -kLimit, kLimit))));
}

void MoneyScr::Register(engine::Registry& r) { r.Add<MoneyScr>("MoneyScr"); }

}  // namespace holdout
