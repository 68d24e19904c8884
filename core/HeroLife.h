#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace holdout {

/// A hero as the zombies and the wave director see it: the hero itself, or on the server the other
/// device's copy of it. Both implement this beside engine::Component.
class HeroLife {
public:
    virtual ~HeroLife();

    virtual bool IsDead() const = 0;

    /// Whether `hero` carries a hero or a hero copy at all.
    static bool IsHero(const engine::GameObject& hero);
    /// Whether `hero` carries a living hero or hero copy.
    static bool Alive(const engine::GameObject& hero);

protected:
    HeroLife() = default;
    HeroLife(const HeroLife&) = default;
    HeroLife& operator=(const HeroLife&) = default;
};

}  // namespace holdout
