#pragma once

namespace holdout {

/// What the general controller asks of the rewarded-ad mediator on its own object (the mediator's
/// component implements this beside engine::Component). Main thread only.
class RewardedAds {
public:
    virtual ~RewardedAds();

    /// An ad is loaded and can be shown.
    virtual bool isLoaded() const = 0;
    /// True once for each reward earned and not yet paid: the question takes the reward.
    virtual bool isRewarded() = 0;
    /// Shows the loaded ad; nothing when none is loaded.
    virtual void ShowAd() = 0;

protected:
    RewardedAds() = default;
    RewardedAds(const RewardedAds&) = default;
    RewardedAds& operator=(const RewardedAds&) = default;
};

}  // namespace holdout
