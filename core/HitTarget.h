#pragma once

#include "platform/engine/Vector3.h"

#include <cstdint>

namespace holdout {

/// What zombies, their projectiles and their blasts hurt: a hero or an item (barricade, tower,
/// mine). Heroes and items implement it beside engine::Component, so the zombies reach them with
/// GetComponent<HitTarget>() without knowing either. An item only flashes and loses health; the
/// hero's operations do nothing for it.
///
/// A hit, in this order: leave a down or shielded target alone; Push; ZombieHit (now, or by name a
/// moment later); TakeDamage (after the hero's armour); then Freeze or Burn. The target notices
/// its health on its own next frame.
class HitTarget {
public:
    virtual ~HitTarget();

    /// A hero (else an item).
    virtual bool IsHero() const = 0;
    /// Hero kind 1 to 4, the row of the upgrade table; 0 for an item.
    virtual std::int32_t HeroKind() const { return 0; }
    /// A dead hero; melee and projectiles pass it by.
    virtual bool IsDown() const { return false; }
    /// Behind the spell shield: takes nothing.
    virtual bool IsShielded() const { return false; }

    /// The red flash of a hit, now.
    virtual void ZombieHit() = 0;
    /// Lowers the health by `damage`.
    virtual void TakeDamage(float damage) = 0;
    /// Adds knock-back, world units per frame.
    virtual void Push(engine::Vector3 force) { (void)force; }
    /// Frames of freezing left (0 ends a freeze), frames of acid left.
    virtual void Freeze(std::int32_t frames) { (void)frames; }
    virtual void Burn(std::int32_t frames) { (void)frames; }

protected:
    HitTarget() = default;
    HitTarget(const HitTarget&) = default;
    HitTarget& operator=(const HitTarget&) = default;
};

}  // namespace holdout
