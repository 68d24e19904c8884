#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>

namespace holdout {

class GeneralScr;

/// A two-portrait hero chooser: the left arrow steps player 1's hero down, the right arrow steps
/// player 2's up, and in two-hero mode neither lands on the other's hero (in one-hero mode both
/// arrows step player 1). The heroes are the general controller's CurrentHero1 and CurrentHero2,
/// counted from 1; the component sits on a portrait (a UI skeleton) and shows the hero of its
/// PlayerNumber on start, then the hero each arrow moves to.
class ChangeHeroScr : public engine::Component {
public:
    engine::Ref<GeneralScr> _GeneralScr;
    /// 1: the portrait shows CurrentHero1 on start; 2: CurrentHero2.
    std::int32_t PlayerNumber = 1;

    void Start() override;

    // ----- Commands callable by name -----
    void ChangeLeft();
    void ChangeRight();

    static void Register(engine::Registry& r);

private:
    /// Shows hero number `hero` (1-based) on the own portrait; logged when it has no look.
    void Show(std::int32_t hero);
    std::int32_t Looks() const;
};

}  // namespace holdout
