#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace holdout {

/// The per-player spell bars of a level's canvas, which the general controller shows and hides
/// when it builds the level (the canvas component implements this beside engine::Component).
class SpellBarRack {
public:
    virtual ~SpellBarRack();

    /// One holder per player, in player order; each holds one spell set per hero as children.
    virtual std::vector<engine::Ref<engine::GameObject>> HeroesSpellBars() const = 0;

protected:
    SpellBarRack() = default;
    SpellBarRack(const SpellBarRack&) = default;
    SpellBarRack& operator=(const SpellBarRack&) = default;
};

}  // namespace holdout
