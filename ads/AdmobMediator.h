#pragma once

#include "core/RewardedAds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace adnet {
class RewardedAdNetwork;
}

namespace holdout {

/// Keeps one rewarded video ad loaded and records what it pays, beside the general controller on
/// "GeneralObj". The primary network's ad units (AdsId, then DefaultAdId) are tried in turn; after
/// the last has failed, the first is tried again 3 seconds later. Where the system speaks Russian,
/// the secondary network's one unit is used instead. The networks come from the world's
/// adnet::AdNetworks service; without it no ad ever loads.
///
/// The networks' reports arrive on the frame thread (polled in Update) and only change flags and
/// counters; the general controller shows the button and pays the reward when it polls.
class AdmobMediator : public engine::Component, public RewardedAds {
public:
    /// The secondary network's ad unit.
    std::string YandexAdId_Android;
    /// Not read: no build for that system.
    std::string YandexAdId_Ios;
    /// The primary network's application key.
    std::string AppId;
    /// The primary network's last-resort ad unit, tried after AdsId.
    std::string DefaultAdId;
    /// The primary network's ad units, tried first, in order.
    std::vector<std::string> AdsId;
    /// Not read: no build for that system.
    std::string AppIdIOS;
    std::string DefaultAdIdIOS;
    std::vector<std::string> AdsIdIOS;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool isLoaded() const override { return _isLoaded; }
    /// True once for each video watched to the end and not yet paid.
    bool isRewarded() override;
    /// Shows the loaded ad; nothing when none is loaded.
    void ShowAd() override;
    /// Asks the network in use for an ad; also run by the delayed call "LoadAd".
    void LoadAd();

    // The networks' reports.
    void HandleRewardBasedVideoLoaded(const std::string& unit);
    void HandleRewardBasedVideoFailedToLoad(const std::string& unit, const std::string& reason);
    void HandleRewardBasedVideoClosed(const std::string& unit);
    void HandleRewardBasedVideoRewarded(const std::string& unit);
    void OnYandexRewardedAdLoaded(const std::string& unit);
    void OnYandexRewardedAdFailedToLoad(const std::string& unit, const std::string& reason);
    void OnYandexRewardedAdDismissed(const std::string& unit);
    void OnYandexRewarded(const std::string& unit);

    /// For a host page that reports its own ads by operation name: each turns sound back on;
    /// OnRewardedHtml also records a reward, at most one at a time.
    void OnError(const std::string& _Error);
    void OnClose();
    void OnRewardedHtml();

    /// The primary network's units in the order they are tried.
    const std::vector<std::string>& adUnits() const { return AdsIdAll; }
    /// Index in adUnits() of the next unit to load.
    std::int32_t nextUnit() const { return IndexAd; }
    /// Videos watched to the end and not yet paid.
    std::int32_t unpaidRewards() const { return rewards_; }

    static void Register(engine::Registry& r);

private:
    /// Seconds before loading again after every unit failed, or after an ad closed.
    static constexpr float kRetrySeconds = 3.0f;
    /// Seconds before loading again after an ad was shown.
    static constexpr float kReloadSeconds = 1.0f;

    adnet::RewardedAdNetwork* network() const;
    void Listen(adnet::RewardedAdNetwork& network, bool secondary);
    void EarnReward(const std::string& unit);
    void SoundOn();

    std::vector<std::string> AdsIdAll;
    std::shared_ptr<adnet::RewardedAdNetwork> primary_;
    std::shared_ptr<adnet::RewardedAdNetwork> secondary_;
    bool useSecondary_ = false;
    bool _isLoaded = false;
    /// The unit whose ad is loaded (the last one that reported loaded).
    std::string loadedUnit_;
    /// A show is under way whose reward has not come yet: one reward per show.
    bool awaitingReward_ = false;
    std::int32_t rewards_ = 0;
    std::int32_t IndexAd = 0;
    std::int32_t MaxIndexAd = 0;
};

}  // namespace holdout
