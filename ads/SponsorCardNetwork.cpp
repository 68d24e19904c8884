#include "ads/SponsorCardNetwork.h"

#include "ads/SponsorCardScr.h"
#include "platform/engine/DataError.h"
#include "platform/engine/World.h"
#include "toolkit/SharedObjects.h"
#include "toolkit/UniScrs.h"

#include <spdlog/spdlog.h>

namespace holdout {

SponsorCardNetwork::SponsorCardNetwork(engine::World& world, std::string cardTemplate)
    : world_(world), cardTemplate_(std::move(cardTemplate)) {}

void SponsorCardNetwork::Initialise(const std::string& appKey) {
    (void)appKey;  // our own cards need no key
}

void SponsorCardNetwork::Load(const std::string& unit) {
    loaded_.insert(unit);
    Post({EventKind::Loaded, unit, ""});
}

bool SponsorCardNetwork::Show(const std::string& unit) {
    if (card_.get() != nullptr || loaded_.count(unit) == 0 || SharedObjects::Canvas(world_) == nullptr) return false;
    engine::TemplateRef card;
    try {
        card.value = world_.templates().Get(cardTemplate_);
    } catch (const engine::DataError& e) {
        spdlog::error("sponsor card: {}", e.what());
        return false;
    }
    engine::GameObject* shown = UniScrs::CreateUIObject(world_, card, 0, 0, 0, 0, 0, 0, 0);
    auto* scr = shown != nullptr ? shown->GetComponent<SponsorCardScr>() : nullptr;
    if (scr == nullptr) {
        spdlog::error("sponsor card: template '{}' has no SponsorCardScr", cardTemplate_);
        if (shown != nullptr) world_.Destroy(shown);
        return false;
    }
    loaded_.erase(unit);
    scr->Begin([network = weak_from_this(), unit](bool watched) {
        if (auto me = network.lock()) me->Finish(unit, watched);
    });
    card_ = shown;
    return true;
}

void SponsorCardNetwork::Finish(const std::string& unit, bool watched) {
    if (watched) Post({EventKind::Rewarded, unit, ""});
    Post({EventKind::Closed, unit, ""});
}

}  // namespace holdout
