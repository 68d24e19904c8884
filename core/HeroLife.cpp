#include "core/HeroLife.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace holdout {

HeroLife::~HeroLife() = default;

bool HeroLife::IsHero(const engine::GameObject& hero) { return hero.GetComponent<HeroLife>() != nullptr; }

bool HeroLife::Alive(const engine::GameObject& hero) {
    // Alive while any life on the object is; walked in place, no list is made.
    return std::any_of(hero.components().begin(), hero.components().end(), [](const auto& c) {
        const auto* life = dynamic_cast<const HeroLife*>(c.get());
        return life != nullptr && !c->destroyed() && !life->IsDead();
    });
}

}  // namespace holdout
