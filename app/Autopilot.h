#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/input/InputSource.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace holdout {

class HeroScr;
class PlayerInterfaceScr;
class SpellButtonScr;

/// How well the autopilot plays.
enum class AutopilotProfile {
    /// Lines up at once, shops, casts, builds, and spreads several heroes over several zombies.
    Skilled,
    /// Sees the field 0.4 s late, lines up with an error, only moves and fires.
    Novice,
};

/// "skilled" or "novice"; nullopt for any other name.
std::optional<AutopilotProfile> ParseAutopilotProfile(std::string_view name);

/// Plays the heroes through the same virtual controls a person uses: the sticks, the fire
/// buttons, the panel's buttons (shop, next weapon, cartridges, barricade and its confirm) and
/// the spell keys. It only looks at what a player sees on the screen: where things are, which
/// buttons show and can be pressed, the health bars, the purse and the spells' cool-downs.
class Autopilot : public input::InputSource {
public:
    Autopilot(engine::World& world, int players, AutopilotProfile profile = AutopilotProfile::Skilled,
              std::uint64_t seed = 1);
    ~Autopilot() override;

    void Write(input::InputFrame& out, std::int64_t frame) override;

    /// Where the heroes defend, and how far they stray from it (world units).
    static constexpr float kHomeX = 669;
    static constexpr float kLeash = 220;
    static constexpr float kSpacing = 40;
    /// How far the skilled player walks for a landed supply box.
    static constexpr float kBoxReach = 450;
    static constexpr std::int64_t kBuildRetryFrames = 20;
    /// How far ahead (along the road, and across it) a zombie is worth a shot.
    static constexpr float kSightAhead = 1300;
    static constexpr float kSightBand = 1000;
    /// The skilled player looks at the panel a few times a second, not every frame.
    static constexpr std::int64_t kPanelEveryFrames = 10;
    /// The novice's reaction time, and how far off it lines up (world units, either way),
    /// drawn anew every kAimRedrawSeconds.
    static constexpr double kReactionSeconds = 0.4;
    static constexpr float kAimError = 28;
    static constexpr double kAimRedrawSeconds = 1.2;
    /// Standing barricades (of the whole team) the skilled player keeps up before it saves again.
    static constexpr int kBarricadesKept = 4;

private:
    /// What one player does with the stick.
    struct Stick {
        float x = 0;
        float y = 0;
    };
    struct Seat {
        std::deque<std::pair<double, Stick>> pending;  ///< decided, not yet done (the novice)
        Stick acting;
        float aimError = 0;
        double nextAimDraw = 0;
    };
    /// The buttons of a player's panel and spell bar, found once per level.
    struct Controls {
        engine::Ref<PlayerInterfaceScr> panel;
        std::vector<engine::Ref<SpellButtonScr>> spells;
    };

    void FindControls();
    std::vector<const engine::GameObject*> ChooseTargets(const std::vector<engine::GameObject*>& zombies) const;
    /// The landed supply box each player goes for, if any.
    std::array<std::optional<engine::Vector3>, 5> ChooseBoxes() const;
    static bool Wanted(const HeroScr& hero, std::int32_t type);
    static Stick Fetch(const HeroScr& hero, const engine::Vector3& box);
    Stick Steer(int player, const HeroScr& hero, const engine::GameObject* target);
    void UsePanel(input::InputFrame& out, int player, const HeroScr& hero, int barricades);
    bool FirstToBuy(int player) const;
    float CartridgesOwed(int player) const;
    bool Alive(int player) const;
    static int BestLoadedWeapon(const HeroScr& hero, int owned);
    void CastSpells(input::InputFrame& out, int player, const HeroScr& hero,
                    const std::vector<engine::GameObject*>& zombies);
    Stick Delayed(Seat& seat, Stick decided, double now) const;
    float NextAimError();

    engine::World& world_;
    int players_;
    AutopilotProfile profile_;
    std::mt19937 random_;
    std::array<Seat, 5> seats_{};
    std::array<Controls, 5> controls_{};
    bool controlsFound_ = false;
};

}  // namespace holdout
