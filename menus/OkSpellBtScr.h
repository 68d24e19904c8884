#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"

#include <cstdint>

namespace holdout {

class GeneralScr;

/// The buy button of the upgrade shop. Selecting an upgrade the diamonds pay for arms it with
/// that upgrade (and makes it clickable); a press buys it: the diamonds go, the upgrade's cell
/// of HeroUpgrades becomes 1, both are stored at once, and the button is disarmed. It starts not
/// clickable, with nothing to buy.
class OkSpellBtScr : public engine::Component {
public:
    /// Price of the armed upgrade.
    std::int32_t Cost = 0;
    /// Column of HeroUpgrades of the armed upgrade.
    std::int32_t Index = 0;
    /// The armed upgrade button (a SpellScr).
    engine::Ref<engine::GameObject> SpellObj;
    engine::Ref<GeneralScr> _GeneralScr;
    /// Burst shown over the upgrade on a purchase.
    engine::TemplateRef Particle;
    /// Sound of a purchase.
    engine::AssetRef<audio::AudioClip> BuySo;
    /// Hero number (hero index + 1) of the armed upgrade.
    std::int32_t HeroNumber = 1;

    void Start() override;

    // ----- Commands callable by name -----
    /// Buys the armed upgrade.
    void Buy();

    static void Register(engine::Registry& r);

private:
    void Disarm();
    void StoreProgress() const;
    void Burst(const engine::GameObject& over);
};

}  // namespace holdout
