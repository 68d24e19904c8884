/*
 * Keeps a rewarded ad on hand through a loop of load, report and retry, and turns the networks'
 * reports into a count of unpaid rewards. Start chooses the network, hooks up the handlers and
 * asks for the first ad; from then on Update polls, and the handlers set _isLoaded and loadedUnit_
 * or schedule the next LoadAd. ShowAd spends the loaded flag and arms awaitingReward_, which
 * EarnReward must find set before it adds to rewards_. isRewarded then takes the rewards out
 * again, one per call.
 */
#include "ads/AdmobMediator.h"

#include "core/GeneralScr.h"
#include "core/Language.h"
#include "platform/adnet/AdNetworks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

#include <spdlog/spdlog.h>

namespace holdout {

void AdmobMediator::Start() {
    // The list is rebuilt without blanks: AdsId {"a", "", "b"} with DefaultAdId "d" gives a, b, d
    // and MaxIndexAd 3, so LoadAd never asks for an empty unit.
    AdsIdAll.clear();
    for (const std::string& unit : AdsId) {
        if (!unit.empty()) AdsIdAll.push_back(unit);
    }
    if (!DefaultAdId.empty()) AdsIdAll.push_back(DefaultAdId);
    MaxIndexAd = static_cast<std::int32_t>(AdsIdAll.size());

    if (const auto* networks = world().service<adnet::AdNetworks>()) {
        primary_ = networks->primary;
        secondary_ = networks->secondary;
    }
    const Language* chosen = world().service<Language>();
    // The Language service decides when the world has one; GeneralScr::GetLanguage is only the
    // fallback.
    const std::string language = chosen != nullptr ? chosen->code() : GeneralScr::GetLanguage();
    // Without a secondary network (or its unit) Russian-speaking players get the primary one.
    useSecondary_ = language == "ru" && secondary_ != nullptr && !YandexAdId_Android.empty();
    if (primary_ != nullptr) {
        // The handlers are hooked up before LoadAd runs at the end of Start, so the first load's
        // report finds them in place.
        primary_->Initialise(AppId);
        Listen(*primary_, false);
    }
    // One network in both roles keeps the primary handlers; a second Listen would set another
    // listener on the same object.
    if (secondary_ != nullptr && secondary_ != primary_) Listen(*secondary_, true);
    if (network() == nullptr) {
        spdlog::info("ads: no ad network; the rewarded video is off");
        return;
    }
    LoadAd();
}

void AdmobMediator::Listen(adnet::RewardedAdNetwork& network, bool secondary) {
    // The network may outlive this component: every report first checks that it is still there.
    auto me = [self = engine::Ref<engine::Component>(this)] { return static_cast<AdmobMediator*>(self.get()); };
    adnet::RewardedAdNetwork::Listener l;
    // The two sets of handlers differ in how they retry: the primary's walk through AdsIdAll by
    // IndexAd, the secondary's ask for the same single unit again.
    if (secondary) {
        l.onLoaded = [me](const std::string& u) { if (auto* m = me()) m->OnYandexRewardedAdLoaded(u); };
        l.onFailedToLoad = [me](const std::string& u, const std::string& r) { if (auto* m = me()) m->OnYandexRewardedAdFailedToLoad(u, r); };
        l.onRewarded = [me](const std::string& u) { if (auto* m = me()) m->OnYandexRewarded(u); };
        l.onClosed = [me](const std::string& u) { if (auto* m = me()) m->OnYandexRewardedAdDismissed(u); };
    } else {
        l.onLoaded = [me](const std::string& u) { if (auto* m = me()) m->HandleRewardBasedVideoLoaded(u); };
        l.onFailedToLoad = [me](const std::string& u, const std::string& r) { if (auto* m = me()) m->HandleRewardBasedVideoFailedToLoad(u, r); };
        l.onRewarded = [me](const std::string& u) { if (auto* m = me()) m->HandleRewardBasedVideoRewarded(u); };
        l.onClosed = [me](const std::string& u) { if (auto* m = me()) m->HandleRewardBasedVideoClosed(u); };
    }
    network.setListener(std::move(l));
}

void AdmobMediator::Update() {
    if (primary_ != nullptr) primary_->Poll();
    // A network that fills both roles is polled once a frame, not twice.
    if (secondary_ != nullptr && secondary_ != primary_) secondary_->Poll();
}

void AdmobMediator::OnDestroy() {
    // Only the mediator that started listens; a duplicate that a later scene brings never does.
    if (!started()) return;
    if (primary_ != nullptr) primary_->setListener({});
    if (secondary_ != nullptr) secondary_->setListener({});
}

adnet::RewardedAdNetwork* AdmobMediator::network() const { return useSecondary_ ? secondary_.get() : primary_.get(); }

// Asking uses the reward up: with rewards_ at 2, two calls return true and the third returns
// false.
bool AdmobMediator::isRewarded() {
    if (rewards_ <= 0) return false;
    --rewards_;
    return true;
}

void AdmobMediator::LoadAd() {
    if (useSecondary_) {
        // Start sets useSecondary_ only when secondary_ is not null, so it needs no check here.
        secondary_->Load(YandexAdId_Android);
        return;
    }
    if (primary_ == nullptr || AdsIdAll.empty()) return;
    // The index may stand one past the end after the last unit was asked for; it goes back to the
    // first unit before it is used.
    if (IndexAd >= MaxIndexAd || IndexAd < 0) IndexAd = 0;
    primary_->Load(AdsIdAll[static_cast<std::size_t>(IndexAd)]);
    // From here IndexAd names the next unit, not the one being loaded. The failure handler relies
    // on this to tell whether another unit is left.
    ++IndexAd;
}

void AdmobMediator::ShowAd() {
    adnet::RewardedAdNetwork* shows = network();
    if (!_isLoaded || shows == nullptr) return;
    // Cleared even if the network then refuses the show, so another ShowAd does nothing until a
    // new load is reported.
    _isLoaded = false;
    // The unit that reported loaded last is the one on hand (the load counter may have moved on).
    const bool showing = shows->Show(loadedUnit_);
    awaitingReward_ = showing;
    spdlog::info("ads: show {}: {}", loadedUnit_, showing ? "started" : "refused");
    if (!useSecondary_) IndexAd = 0;
    // The reload is scheduled for a refused show as well, since the loaded flag is already spent.
    Invoke("LoadAd", kReloadSeconds);
}

void AdmobMediator::HandleRewardBasedVideoLoaded(const std::string& unit) {
    spdlog::info("ads: {} loaded", unit);
    _isLoaded = true;
    loadedUnit_ = unit;
}

void AdmobMediator::HandleRewardBasedVideoFailedToLoad(const std::string& unit, const std::string& reason) {
    spdlog::info("ads: {} failed to load: {}", unit, reason);
    // With three units, a failure of the first finds IndexAd at 1 and tries the second at once. A
    // failure of the third finds it at 3, so the list starts over after kRetrySeconds.
    if (IndexAd < MaxIndexAd) {
        LoadAd();
    } else {
        IndexAd = 0;
        Invoke("LoadAd", kRetrySeconds);
    }
}

void AdmobMediator::HandleRewardBasedVideoClosed(const std::string& unit) {
    spdlog::info("ads: {} closed", unit);
    IndexAd = 0;
    Invoke("LoadAd", kRetrySeconds);
}

void AdmobMediator::HandleRewardBasedVideoRewarded(const std::string& unit) { EarnReward(unit); }

void AdmobMediator::OnYandexRewardedAdLoaded(const std::string& unit) {
    spdlog::info("ads: {} loaded", unit);
    _isLoaded = true;
    loadedUnit_ = unit;
}

void AdmobMediator::OnYandexRewardedAdFailedToLoad(const std::string& unit, const std::string& reason) {
    spdlog::info("ads: {} failed to load: {}", unit, reason);
    Invoke("LoadAd", kRetrySeconds);
}

void AdmobMediator::OnYandexRewardedAdDismissed(const std::string& unit) {
    spdlog::info("ads: {} closed", unit);
    Invoke("LoadAd", kRetrySeconds);
}

void AdmobMediator::OnYandexRewarded(const std::string& unit) { EarnReward(unit); }

void AdmobMediator::EarnReward(const std::string& unit) {
    // A reward that no show of ours is waiting for (a repeated report, say) pays nothing.
    if (!awaitingReward_) {
        spdlog::info("ads: {} reported a reward again; ignored", unit);
        return;
    }
    awaitingReward_ = false;
    ++rewards_;
    spdlog::info("ads: {} rewarded", unit);
}

void AdmobMediator::OnError(const std::string& _Error) {
    (void)_Error;  // the host's wording is not logged
    SoundOn();
}

void AdmobMediator::OnClose() { SoundOn(); }

void AdmobMediator::OnRewardedHtml() {
    SoundOn();
    // Rewards already waiting are left as they are: 0 becomes 1, but 2 stays 2.
    if (rewards_ == 0) rewards_ = 1;
}

void AdmobMediator::SoundOn() {
    // The controller is looked up on this component's own game object; without one there, nothing
    // happens.
    if (auto* general = gameObject().GetComponent<GeneralScr>()) general->isSound = true;
}

void AdmobMediator::Register(engine::Registry& r) {
    // "LoadAd" is also the name that the Invoke calls pass, so a rename has to change both.
    r.Add<AdmobMediator>("AdmobMediator")
        .field("YandexAdId_Android", &AdmobMediator::YandexAdId_Android)
        .field("YandexAdId_Ios", &AdmobMediator::YandexAdId_Ios)
        .field("AppId", &AdmobMediator::AppId)
        .field("DefaultAdId", &AdmobMediator::DefaultAdId)
        .field("AdsId", &AdmobMediator::AdsId)
        .field("AppIdIOS", &AdmobMediator::AppIdIOS)
        .field("DefaultAdIdIOS", &AdmobMediator::DefaultAdIdIOS)
        .field("AdsIdIOS", &AdmobMediator::AdsIdIOS)
        .method("LoadAd", &AdmobMediator::LoadAd)
        .method("ShowAd", &AdmobMediator::ShowAd)
        .method("OnError", &AdmobMediator::OnError)
        .method("OnClose", &AdmobMediator::OnClose)
        .method("OnRewardedHtml", &AdmobMediator::OnRewardedHtml);
}

}  // namespace holdout
