#pragma once

namespace holdout {

/// What a hero asks of the health bar component on its own object (the bar's component
/// implements this beside engine::Component, so the heroes do not depend on the interface code).
class HeroHealthBar {
public:
    virtual ~HeroHealthBar();

    /// Sets the bar's full and current health.
    virtual void InitHp(float maxhp, float hp) = 0;
    /// Sets the bar's current health.
    virtual void SetHp(float hp) = 0;

protected:
    HeroHealthBar() = default;
    HeroHealthBar(const HeroHealthBar&) = default;
    HeroHealthBar& operator=(const HeroHealthBar&) = default;
};

}  // namespace holdout
