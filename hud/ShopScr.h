#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"

namespace holdout {

class GeneralScr;
class PlayerInterfaceScr;

/// The shop toggle of a player's panel: opens and closes the purchase buttons (weapon and
/// barricade). Closing it while a bought barricade waits for confirmation cancels that barricade,
/// which refunds it. The toggle runs once on start, so the panel starts the opposite way to how
/// the scene shows it.
class ShopScr : public engine::Component {
public:
    engine::Ref<PlayerInterfaceScr> PlInter;
    /// Not used.
    engine::TemplateRef Particles;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;
    /// The button's click.
    void ClickButton();

    static void Register(engine::Registry& r);
};

}  // namespace holdout
