#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <string>

namespace holdout {

/// The money counter on a player's panel: every frame the text label of its first child shows the
/// purse of the panel's player (the counter's parent): Money for player 1, Money2 for every other
/// player. A counter outside a panel counts for player 1.
class MoneyScr : public engine::Component {
public:
    void Start() override;
    void Update() override;

    /// The player whose purse is shown: the number of the panel above, or 1 without one.
    std::int32_t PlayerNumber() const;
    /// The purse as the counter writes it: whole coins, rounded down, so a price the player cannot
    /// pay yet never appears reached.
    static std::string Text(float money);

    static void Register(engine::Registry& r);

private:
    engine::Ref<engine::GameObject> General;
};

}  // namespace holdout
