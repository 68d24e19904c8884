#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"

namespace holdout {

class BarricadePanel;
class GeneralScr;
class HeroScr;

/// The confirm and the cancel button of a bought barricade on a player panel (both carry this
/// component; each button binds its own operation). Confirm builds the pending preview when its
/// spot is free; cancel removes it and gives the money back. Either brings back the purchase
/// button and hides the pair.
class AcceptCancelScr : public engine::Component {
public:
    /// The burst shown on confirm, under this button's parent.
    engine::TemplateRef Particles;
    engine::Ref<GeneralScr> _GeneralScr;

    void Start() override;

    void ClickAcceptButton();
    void ClickCancelButton();

    /// The panel this button sits on (its parent's), or nullptr.
    BarricadePanel* panel() const;

    static void Register(engine::Registry& r);

private:
    /// Finds the panel and the general controller unless already found.
    void Bind();
    HeroScr* hero() const;
    void CloseConfirmation(BarricadePanel& panel);

    engine::Ref<engine::Component> PlInter;
};

}  // namespace holdout
