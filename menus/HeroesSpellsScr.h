#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace holdout {

class GeneralScr;

/// The container of the hero panels of the upgrade shop. Child 0 always shows; child h + 1 is the
/// panel of hero index h, named "Hero" + (h + 1). On start it shows only the panel of the hero
/// that the player being served (the controller's CurrPlayerIdxUpgrade) has chosen, and puts
/// that hero on the portrait.
class HeroesSpellsScr : public engine::Component {
public:
    /// The hero portrait (a UI skeleton).
    engine::Ref<engine::GameObject> HeroUIObj;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;

    static void Register(engine::Registry& r);
};

}  // namespace holdout
