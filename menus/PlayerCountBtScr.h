#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>

namespace holdout {

class GeneralScr;

/// One of the player-count buttons of the level selection: it stands out while its count is the
/// general controller's PlayersCount (a light face with dark digits instead of the usual dark face
/// with light ones), so the chosen count can be read at a glance, whoever or whatever set it.
class PlayerCountBtScr : public engine::Component {
public:
    /// The player count this button chooses.
    std::int32_t Count = 1;
    /// The button's face and its label's colour, chosen and not.
    engine::Color SelectedColor = engine::Color::rgb8(0xF2, 0xC9, 0x4C);
    engine::Color SelectedTextColor = engine::Color::rgb8(0x1B, 0x24, 0x30);
    engine::Color IdleColor = engine::Color::rgb8(0x2F, 0x80, 0xED);
    engine::Color IdleTextColor = engine::Color::white();

    void Start() override;
    void Update() override;

    /// Whether the look shows this count as the chosen one.
    bool shownSelected() const { return shown_ == 1; }

    static void Register(engine::Registry& r);

private:
    void ShowSelected(bool selected);

    engine::Ref<GeneralScr> general_;
    /// -1 before the first look is set, else 0 or 1.
    int shown_ = -1;
};

}  // namespace holdout
