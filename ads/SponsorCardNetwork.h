#pragma once

#include "ads/SponsorCardPacing.h"
#include "platform/adnet/RewardedAdNetwork.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <set>
#include <string>

namespace engine {
class World;
}

namespace holdout {

/// The ad network of a build without one: every unit loads at once, and showing it puts our own
/// sponsor card (the template CardTemplate, with a SponsorCardScr) on the scene's "Canvas". A card
/// closed after its countdown reports the reward, as a video watched to the end would. Nothing
/// leaves the machine. Shared (make_shared): a card reports back only while the network exists.
///
/// Cards are paced (SponsorCardPacing): while the next card is not due a load fails, so the mediator tries again
/// later, and a card loaded before another network showed one is not shown.
class SponsorCardNetwork final : public adnet::RewardedAdNetwork,
                                 public std::enable_shared_from_this<SponsorCardNetwork> {
public:
    /// Networks that stand in for one another share one `pacing`.
    SponsorCardNetwork(engine::World& world, std::string cardTemplate,
                       std::shared_ptr<SponsorCardPacing> pacing = std::make_shared<SponsorCardPacing>());

    void Initialise(const std::string& appKey) override;
    void Load(const std::string& unit) override;
    /// Refused when the unit has nothing loaded, a card is already up, or the scene has no canvas
    /// or the card template is unusable.
    bool Show(const std::string& unit) override;

    const SponsorCardPacing& pacing() const { return *pacing_; }

    /// The card on screen, or nullptr.
    engine::GameObject* card() const { return card_.get(); }

private:
    void Finish(const std::string& unit, bool watched);

    engine::World& world_;
    std::string cardTemplate_;
    std::shared_ptr<SponsorCardPacing> pacing_;
    std::set<std::string> loaded_;
    engine::Ref<engine::GameObject> card_;
};

}  // namespace holdout
