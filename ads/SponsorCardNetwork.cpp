/*
 * Acts as an ad network whose ad is a card built from a template. Load asks the pacing and marks
 * the unit as loaded, Show creates the card and hands it a callback, and Finish turns the card's
 * outcome into posted events. Show asks the pacing again, because time and a shared pacing can
 * change the answer after the load.
 */
#include "ads/SponsorCardNetwork.h"

#include "ads/SponsorCardScr.h"
#include "platform/engine/DataError.h"
#include "platform/engine/World.h"
#include "toolkit/SharedObjects.h"
#include "toolkit/UniScrs.h"

#include <spdlog/spdlog.h>

namespace holdout {

SponsorCardNetwork::SponsorCardNetwork(engine::World& world, std::string cardTemplate,
                                       std::shared_ptr<SponsorCardPacing> pacing)
    : world_(world), cardTemplate_(std::move(cardTemplate)), pacing_(std::move(pacing)) {}

void SponsorCardNetwork::Initialise(const std::string& appKey) {
    (void)appKey;  // our own cards need no key
}

void SponsorCardNetwork::Load(const std::string& unit) {
    // After a card shown at 100 s, a load at 130 s still has 150 s to wait and is reported as
    // failed.
    const double wait = pacing_->SecondsToWait(world_.clock().time());
    if (wait > 0.0) {
        Post({EventKind::FailedToLoad, unit, fmt::format("the next sponsor card is due in {:.0f} s", wait)});
        return;
    }
    loaded_.insert(unit);
    Post({EventKind::Loaded, unit, ""});
}

bool SponsorCardNetwork::Show(const std::string& unit) {
    if (card_.get() != nullptr || loaded_.count(unit) == 0 || !pacing_->Ready(world_.clock().time()) ||
        SharedObjects::Canvas(world_) == nullptr) {
        return false;
    }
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
    // The load is used up only once the card is known to work; each refusal above leaves the unit
    // loaded.
    loaded_.erase(unit);
    scr->Begin([network = weak_from_this(), unit](bool watched) {
        if (auto me = network.lock()) me->Finish(unit, watched);
    });
    card_ = shown;
    pacing_->Shown(world_.clock().time());
    return true;
}

void SponsorCardNetwork::Finish(const std::string& unit, bool watched) {
    // A watched card posts its reward ahead of the close; a skipped one posts the close alone.
    if (watched) Post({EventKind::Rewarded, unit, ""});
    Post({EventKind::Closed, unit, ""});
}

}  // namespace holdout
