#include "core/HeroLife.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace holdout {

HeroLife::~HeroLife() = default;

bool HeroLife::IsHero(const engine::GameObject& hero) { return hero.GetComponent<HeroLife>() != nullptr; }

bool HeroLife::Alive(const engine::GameObject& hero) {
    const auto lives = hero.GetComponents<HeroLife>();
    return std::any_of(lives.begin(), lives.end(), [](const HeroLife* life) { return !life->IsDead(); });
}

}  // namespace holdout
