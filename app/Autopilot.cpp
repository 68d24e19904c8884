/*
 * Plays the heroes by writing named buttons and axes into an input frame. Each Write picks a
 * zombie for each hero and, in the skilled profile, supply boxes too, then turns these into a
 * stick push. The skilled profile also works the shop panel and the spells through controls_,
 * which FindControls refreshes; the novice does neither, and moves with a delay and an aim error.
 * Seats, controls and box goals are indexed by player number from 1, but the list of targets
 * starts at 0.
 */
#include "app/Autopilot.h"

#include "core/GeneralScr.h"
#include "defences/SpellButtonScr.h"
#include "heroes/BoxScr.h"
#include "heroes/CanvasScr.h"
#include "heroes/HeroScr.h"
#include "hud/HudWidgets.h"
#include "hud/PlayerInterfaceScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputFrame.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace holdout {

namespace {

float Clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

// The spells as their icons show them (SpellButtonScr::TypeOfSpell).
enum Spell : std::int32_t {
    kTower = 1,
    kDynamite = 2,
    kMine = 3,
    kHeal = 4,
    kSupply = 5,
    kBot = 6,
    kBlast = 7,
    kShield = 8,
};

/// A button a person could press now: on the screen and not greyed out.
bool Pressable(const engine::GameObject* o) {
    if (o == nullptr || !o->activeInHierarchy()) return false;
    const auto* button = o->GetComponent<ui::Button>();
    return button != nullptr && button->interactable && button->enabled();
}

bool Shown(const engine::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

// A hero without MaxHp counts as having no health, which also avoids a division by zero.
float HealthOf(const HeroScr& hero) { return hero.MaxHp > 0 ? hero.Hp / hero.MaxHp : 0; }

/// Zombies ahead of the hero (the way it faces) within `reach` along the road and `band` across it.
int ZombiesAhead(const HeroScr& hero, const std::vector<engine::GameObject*>& zombies, float from, float reach,
                 float band) {
    const engine::Vector3 at = hero.transform().position();
    const float side = hero.IsRight ? 1.0f : -1.0f;
    int n = 0;
    for (const engine::GameObject* z : zombies) {
        const engine::Vector3 p = z->transform().position();
        // The sign turns the distance into the hero's own view: for a hero at x 100 facing left, a
        // zombie at x 40 is 60 ahead, and one at x 160 is -60, behind it.
        const float ahead = (p.x - at.x) * side;
        if (ahead >= from && ahead <= reach && std::fabs(p.y - at.y) <= band) ++n;
    }
    return n;
}

int ZombiesAround(const HeroScr& hero, const std::vector<engine::GameObject*>& zombies, float radius) {
    const engine::Vector3 at = hero.transform().position();
    int n = 0;
    for (const engine::GameObject* z : zombies) {
        const engine::Vector3 p = z->transform().position();
        if (std::hypot(p.x - at.x, p.y - at.y) <= radius) ++n;
    }
    return n;
}

}  // namespace

// Names must match exactly, case included; any other text gives nullopt, not a default profile.
std::optional<AutopilotProfile> ParseAutopilotProfile(std::string_view name) {
    if (name == "skilled") return AutopilotProfile::Skilled;
    if (name == "novice") return AutopilotProfile::Novice;
    return std::nullopt;
}

// The player count is held to 1 to 4, which keeps player numbers inside the five-slot goal arrays.
// Equal seeds give the same sequence of aim errors.
Autopilot::Autopilot(engine::World& world, int players, AutopilotProfile profile, std::uint64_t seed)
    : world_(world), players_(std::clamp(players, 1, 4)), profile_(profile),
      random_(static_cast<std::mt19937::result_type>(seed * 2654435761u + 97u)) {}

Autopilot::~Autopilot() = default;

void Autopilot::Write(input::InputFrame& out, std::int64_t frame) {
    const bool skilled = profile_ == AutopilotProfile::Skilled;
    const double now = world_.clock().time();
    // Besides the first lookup, controls are refreshed on each frame number that divides by 60, so
    // a spell set that becomes active later is picked up too.
    if (skilled && (!controlsFound_ || frame % 60 == 0)) FindControls();

    const auto zombies = world_.FindGameObjectsWithTag("Zombies");
    const auto targets = ChooseTargets(zombies);
    const auto boxes = skilled ? ChooseBoxes() : std::array<std::optional<engine::Vector3>, 5>{};
    int barricades = 0;
    // Counted only on the frames when UsePanel runs; on other frames the zero is never read.
    if (skilled && frame % kPanelEveryFrames == 0) barricades = static_cast<int>(world_.FindGameObjectsWithTag("Items").size());

    for (int n = 1; n <= players_; ++n) {
        const std::string suffix = std::to_string(n);
        Seat& seat = seats_[static_cast<std::size_t>(n)];
        // A free barricade from a supply box waits for its confirm beside the fire button.
        if (skilled && frame % kBuildRetryFrames == 0) {
            if (const CanvasScr* canvas = CanvasScr::Of(world_)) {
                // The canvas list starts at 0 while players start at 1, and it may be shorter than
                // the number of players.
                const auto i = static_cast<std::size_t>(n - 1);
                if (i < canvas->AcceptBuildBts.size() && Shown(canvas->AcceptBuildBts[i].get())) {
                    out.TapButton("AcceptBuild" + suffix);
                }
            }
        }
        engine::GameObject* heroObject = GeneralScr::HeroOf(world_, n);
        const HeroScr* hero = heroObject != nullptr ? heroObject->GetComponent<HeroScr>() : nullptr;
        Stick decided;
        // The novice keeps the trigger down; the skilled one spares the cartridges while nothing is ahead.
        if (!skilled || (hero != nullptr && ZombiesAhead(*hero, zombies, 0, kSightAhead, kSightBand) > 0)) {
            out.HoldButton("Fire" + suffix);
        }
        // A missing or dead hero gets no decision, so its stick keeps the default of Stick.
        if (hero != nullptr && !hero->isDie) {
            const auto& box = boxes[static_cast<std::size_t>(n)];
            // A box goal takes the place of the fight for steering: while a hero has one, its
            // zombie target is ignored here, though firing and spells carry on.
            decided = box ? Fetch(*hero, *box) : Steer(n, *hero, targets[static_cast<std::size_t>(n - 1)]);
            if (skilled) {
                if (frame % kPanelEveryFrames == 0) UsePanel(out, n, *hero, barricades);
                CastSpells(out, n, *hero, zombies);
            }
        }
        // The skilled profile acts on this frame's decision; the novice's goes through the queue
        // in Delayed.
        seat.acting = skilled ? decided : Delayed(seat, decided, now);
        out.AddAxis("Horizontal" + suffix, seat.acting.x);
        out.AddAxis("Vertical" + suffix, seat.acting.y);
    }
}

void Autopilot::FindControls() {
    // Set even when there is no canvas yet, so a failed lookup is repeated only at the next
    // multiple of 60 frames.
    controlsFound_ = true;
    CanvasScr* canvas = CanvasScr::Of(world_);
    if (canvas == nullptr) return;
    // Each player's panel sits on the canvas, numbered after its player.
    for (engine::Transform* child : canvas->transform().children()) {
        auto* panel = child->gameObject().GetComponent<PlayerInterfaceScr>();
        // The range check keeps a wrongly numbered panel, or one of a player not in the game, from
        // being used as an index.
        if (panel == nullptr || panel->HeroNumber < 1 || panel->HeroNumber > players_) continue;
        controls_[static_cast<std::size_t>(panel->HeroNumber)].panel = panel;
    }
    for (int n = 1; n <= players_; ++n) {
        Controls& c = controls_[static_cast<std::size_t>(n)];
        const auto i = static_cast<std::size_t>(n - 1);
        // The list is rebuilt each time; without this every refresh would add the same buttons
        // again.
        c.spells.clear();
        engine::GameObject* bar = i < canvas->HeroesSpellsArr.size() ? canvas->HeroesSpellsArr[i].get() : nullptr;
        if (bar == nullptr) continue;
        // The bar shows the set of the hero's kind; the others stay hidden.
        for (engine::Transform* set : bar->transform().children()) {
            if (!set->gameObject().activeInHierarchy()) continue;
            // The order of the children matters: CastSpells taps Spell1 for the first button found
            // here and Spell2 for the second.
            for (engine::Transform* b : set->children()) {
                if (auto* spell = b->gameObject().GetComponent<SpellButtonScr>()) c.spells.emplace_back(spell);
            }
        }
    }
}

std::vector<const engine::GameObject*> Autopilot::ChooseTargets(const std::vector<engine::GameObject*>& zombies) const {
    std::vector<const engine::GameObject*> chosen(static_cast<std::size_t>(players_), nullptr);
    // The zombie nearest to the defended spot is the most urgent one.
    auto urgency = [](const engine::GameObject* z, float heroY) {
        // The lowest score is the most urgent. A zombie 100 from kHomeX and 40 off the hero's row
        // scores 120, so it comes before one that is 130 away on the hero's own row.
        const engine::Vector3 p = z->transform().position();
        return std::fabs(p.x - kHomeX) + 0.5f * std::fabs(p.y - heroY);
    };
    for (int n = 1; n <= players_; ++n) {
        const engine::GameObject* heroObject = GeneralScr::HeroOf(world_, n);
        if (heroObject == nullptr) continue;
        const float heroY = heroObject->transform().position().y;
        const engine::GameObject* best = nullptr;
        const engine::GameObject* bestFree = nullptr;
        float bestD = 0;
        float bestFreeD = 0;
        for (const engine::GameObject* z : zombies) {
            const float d = urgency(z, heroY);
            if (best == nullptr || d < bestD) {
                best = z;
                bestD = d;
            }
            // A skilled team leaves a zombie that a partner already deals with to him.
            const bool taken = std::find(chosen.begin(), chosen.end(), z) != chosen.end();
            if (!taken && (bestFree == nullptr || d < bestFreeD)) {
                bestFree = z;
                bestFreeD = d;
            }
        }
        // Heroes choose in player order, so lower numbers get the first pick. When each zombie is
        // already taken, bestFree is null and the hero doubles up on the most urgent one; the
        // novice does so from the start.
        const bool spread = profile_ == AutopilotProfile::Skilled && bestFree != nullptr;
        chosen[static_cast<std::size_t>(n - 1)] = spread ? bestFree : best;
    }
    return chosen;
}

std::array<std::optional<engine::Vector3>, 5> Autopilot::ChooseBoxes() const {
    std::array<std::optional<engine::Vector3>, 5> goal{};
    std::array<float, 5> goalDistance{};
    for (const engine::GameObject* o : world_.FindGameObjectsWithTag("Boxes")) {
        const auto* box = o->GetComponent<BoxScr>();
        // Boxes still falling or marked busy are left out.
        if (box == nullptr || !box->IsFalled || box->IsBusy) continue;
        const engine::Vector3 at = o->transform().position();
        // The nearest hero who has a use for it fetches it, if it lies close enough to the line.
        int fetcher = 0;
        // Starting at the reach limit makes it the cap: a box at kBoxReach or farther finds no
        // fetcher.
        float best = kBoxReach;
        for (int n = 1; n <= players_; ++n) {
            const engine::GameObject* heroObject = GeneralScr::HeroOf(world_, n);
            const HeroScr* hero = heroObject != nullptr ? heroObject->GetComponent<HeroScr>() : nullptr;
            if (hero == nullptr || hero->isDie || !Wanted(*hero, box->Type)) continue;
            const engine::Vector3 p = heroObject->transform().position();
            const float d = std::hypot(at.x - p.x, at.y - p.y);
            const auto i = static_cast<std::size_t>(n);
            // A hero who already has a goal takes this box only if it is nearer. With a goal 200
            // away, a box at 150 replaces it, and one at 250 goes to another hero or to nobody.
            // The replaced box is not offered again in this pass.
            if (d < best && (!goal[i] || d < goalDistance[i])) {
                best = d;
                fetcher = n;
            }
        }
        if (fetcher == 0) continue;
        goal[static_cast<std::size_t>(fetcher)] = at;
        goalDistance[static_cast<std::size_t>(fetcher)] = best;
    }
    return goal;
}

bool Autopilot::Wanted(const HeroScr& hero, std::int32_t type) {
    // The box's picture tells what it holds: a first-aid kit is only worth the walk when hurt.
    constexpr std::int32_t kFirstAid = 9;
    // The limit is 85% of full health: with MaxHp 100, a hero at 80 wants the kit and one at 90
    // does not. Other types are always wanted.
    return type != kFirstAid || hero.Hp < hero.MaxHp * 0.85f;
}

Autopilot::Stick Autopilot::Fetch(const HeroScr& hero, const engine::Vector3& box) {
    const engine::Vector3 at = hero.transform().position();
    // The push is full from 40 units away along the road or 25 across it, and eases off nearer: 20
    // units along the road give 0.5. This slows the hero down as it reaches the box.
    return {Clamp1((box.x - at.x) / 40.0f), Clamp1((box.y - at.y) / 25.0f)};
}

Autopilot::Stick Autopilot::Steer(int player, const HeroScr& hero, const engine::GameObject* target) {
    Seat& seat = seats_[static_cast<std::size_t>(player)];
    const engine::Vector3 at = hero.transform().position();
    // Players spread out along the line, so they do not stand in each other's way.
    const float homeX = kHomeX + static_cast<float>(player - 1) * kSpacing;
    // The pull towards the player's own place on the line is the starting point; without a target
    // it is the whole decision, with no movement across the road.
    Stick s{Clamp1((homeX - at.x) / 40.0f), 0};
    if (target == nullptr) return s;
    const engine::Vector3 p = target->transform().position();
    float aimY = p.y;
    if (profile_ == AutopilotProfile::Novice) {
        const double now = world_.clock().time();
        // One error is kept for kAimRedrawSeconds, so the novice stays off by a steady amount
        // instead of getting a new error each frame.
        if (now >= seat.nextAimDraw) {
            seat.aimError = NextAimError();
            seat.nextAimDraw = now + kAimRedrawSeconds;
        }
        aimY += seat.aimError;
    }
    s.y = Clamp1((aimY - at.y) / 25.0f);
    // A zombie at exactly the hero's x counts as being on its right.
    const float side = p.x >= at.x ? 1.0f : -1.0f;
    const float facing = hero.IsRight ? 1.0f : -1.0f;
    // Facing the zombie comes before going home: a hero facing right with the zombie on its left
    // gets x -0.3, wherever home is. Once it faces the zombie, a homeward push that points away
    // from it is dropped, but only within kLeash of home; farther out the hero walks back all the
    // same.
    if (facing != side) {
        s.x = side * 0.3f;  // a short push turns the hero round
    } else if (s.x * side < 0 && std::fabs(at.x - homeX) < kLeash) {
        s.x = 0;  // going home would turn the back on it: hold the line instead
    }
    return s;
}

bool Autopilot::FirstToBuy(int player) const {
    // Players 2 to 4 pay from one purse: the one with the weakest arms buys the next weapon first.
    if (player == 1) return true;
    const PlayerInterfaceScr* mine = controls_[static_cast<std::size_t>(player)].panel.get();
    // Without a panel the level is unknown, so the player does not count as first.
    if (mine == nullptr) return false;
    for (int other = 2; other <= players_; ++other) {
        if (other == player || !Alive(other)) continue;
        const PlayerInterfaceScr* theirs = controls_[static_cast<std::size_t>(other)].panel.get();
        // A partner who owns every weapon holds nobody up.
        if (theirs == nullptr || theirs->WeaponLevel >= theirs->MaxWeapons) continue;
        // A tie goes to the lower number: with players 2, 3 and 4 at levels 2, 1 and 1, player 3
        // buys first, and player 4 has to wait for it.
        if (theirs->WeaponLevel < mine->WeaponLevel || (theirs->WeaponLevel == mine->WeaponLevel && other < player)) {
            return false;
        }
    }
    return true;
}

float Autopilot::CartridgesOwed(int player) const {
    // What the partners on the same purse will soon need for cartridges, kept back from a weapon.
    float owed = 0;
    if (player == 1) return owed;
    for (int other = 2; other <= players_; ++other) {
        if (other == player || !Alive(other)) continue;
        const PlayerInterfaceScr* panel = controls_[static_cast<std::size_t>(other)].panel.get();
        const engine::GameObject* heroObject = GeneralScr::HeroOf(world_, other);
        const HeroScr* hero = heroObject != nullptr ? heroObject->GetComponent<HeroScr>() : nullptr;
        // A partner holding weapon 1 adds nothing to the sum.
        if (panel == nullptr || hero == nullptr || hero->weapon() == 1) continue;
        const auto reserve = PlayerInterfaceScr::Entry(hero->WeaponAmmo, hero->weapon());
        const auto cap = PlayerInterfaceScr::Entry(hero->WeaponMaxAmmo, hero->weapon());
        const auto price = PlayerInterfaceScr::Entry(panel->AmmoCosts, hero->weapon());
        // A partner counts once its reserve is under half of the cap: 20 of 50 adds the price, 25
        // of 50 does not. If any of the three entries is absent, nothing is added.
        if (reserve && cap && price && *reserve * 2 < *cap) owed += static_cast<float>(*price);
    }
    return owed;
}

bool Autopilot::Alive(int player) const {
    const engine::GameObject* heroObject = GeneralScr::HeroOf(world_, player);
    const HeroScr* hero = heroObject != nullptr ? heroObject->GetComponent<HeroScr>() : nullptr;
    return hero != nullptr && !hero->isDie;
}

// Makes at most one tap per call, so the order of the checks is the order of priority: confirm a
// barricade, buy cartridges, change weapon, open the shop, buy a weapon, buy a barricade. What is
// left over waits for a later call, which looks at the panel again.
void Autopilot::UsePanel(input::InputFrame& out, int player, const HeroScr& hero, int barricades) {
    const PlayerInterfaceScr* panel = controls_[static_cast<std::size_t>(player)].panel.get();
    if (panel == nullptr) return;
    const std::string suffix = std::to_string(player);
    // A barricade bought and waiting in front of the hero: confirm it (again later while its spot is taken).
    if (Shown(panel->AcceptBuildObj.get())) {
        out.TapButton("AcceptBuild" + suffix);
        return;
    }
    // Cartridges first: a weapon without them is dead weight.
    if (Pressable(panel->BuyAmmoObj.get())) {
        out.TapButton("BuyAmmo" + suffix);
        return;
    }
    // Back to the best weapon that still has rounds, after an empty one dropped the hero to the sidearm.
    if (BestLoadedWeapon(hero, panel->WeaponLevel) > hero.weapon() && Pressable(panel->ChangeWeaponObj.get())) {
        out.TapButton("ChangeWeapon" + suffix);
        return;
    }
    // A hidden weapon button is taken to mean a closed shop; this call only taps Shop, and buying
    // is left to a later one.
    if (!Shown(panel->BuyWeaponObj.get())) {
        out.TapButton("Shop" + suffix);
        return;
    }
    GeneralScr* general = GeneralScr::Of(world_);
    if (general == nullptr) return;
    const float purse = HudWidgets::Purse(*general, player);
    const bool allWeapons = panel->WeaponLevel >= panel->MaxWeapons;
    const auto next = PlayerInterfaceScr::Entry(panel->WeaponsCost, panel->WeaponLevel + 1);
    const bool first = FirstToBuy(player);
    // The partners' cartridges must still be covered after the purchase. With 150 owed and a
    // weapon at 300, a purse of 500 leaves 200 and buys; a purse of 400 leaves 100 and waits.
    if (first && next && Pressable(panel->BuyWeaponObj.get()) &&
        purse - static_cast<float>(*next) >= CartridgesOwed(player)) {
        out.TapButton("BuyWeapon" + suffix);
        return;
    }
    // A barricade only while few stand and the next weapon is far off (or all are bought).
    const bool saving = !allWeapons && next && first && purse >= 0.5f * static_cast<float>(*next);
    // Saving begins at half the price: with the next weapon at 300, a first buyer holding 150 buys
    // no barricade. A player who is not first in line is never saving, so it may still buy one.
    if (barricades < kBarricadesKept && !saving && Pressable(panel->BuyBarricadeObj.get())) {
        out.TapButton("BuyBarricade" + suffix);
    }
}

int Autopilot::BestLoadedWeapon(const HeroScr& hero, int owned) {
    // Searches from the best owned weapon down, and rounds in either the reserve or the clip are
    // enough. Weapon 1 is the answer when nothing else is loaded, without a look at its own
    // rounds.
    for (int w = std::min(owned, HeroScr::kWeapons); w > 1; --w) {
        const auto reserve = PlayerInterfaceScr::Entry(hero.WeaponAmmo, w);
        const auto clip = PlayerInterfaceScr::Entry(hero.WeaponClipAmmo, w);
        if ((reserve && *reserve > 0) || (clip && *clip > 0)) return w;
    }
    return 1;
}

void Autopilot::CastSpells(input::InputFrame& out, int player, const HeroScr& hero,
                           const std::vector<engine::GameObject*>& zombies) {
    const auto& spells = controls_[static_cast<std::size_t>(player)].spells;
    const std::string suffix = std::to_string(player);
    // Only the first two buttons have a tap name here, so any further ones are not used. The first
    // of the two that is worth casting wins.
    for (std::size_t k = 0; k < spells.size() && k < 2; ++k) {
        const SpellButtonScr* spell = spells[k].get();
        if (spell == nullptr || !Pressable(&spell->gameObject()) || spell->Timer > 0) continue;
        const float health = HealthOf(hero);
        bool pays = false;
        switch (spell->TypeOfSpell) {
            case kTower: pays = ZombiesAhead(hero, zombies, 0, 600, 120) >= 3; break;
            case kDynamite: pays = ZombiesAhead(hero, zombies, 0, 350, 80) >= 3; break;
            // The count starts 150 ahead of the hero, so zombies closer than that do not speak for
            // a mine.
            case kMine: pays = ZombiesAhead(hero, zombies, 150, 600, 100) >= 2; break;
            case kHeal: pays = health < 0.5f; break;
            case kSupply: {
                // The weapon number starts at 1 and the lists at 0. Supply pays when the reserve
                // is under a third of its maximum: 29 of 90 does, 30 of 90 does not, and weapon 1
                // never does.
                const auto w = static_cast<std::size_t>(hero.weapon() - 1);
                pays = hero.weapon() > 1 && w < hero.WeaponAmmo.size() && w < hero.WeaponMaxAmmo.size() &&
                       hero.WeaponAmmo[w] * 3 < hero.WeaponMaxAmmo[w];
                break;
            }
            // This counts every zombie in the list, however far from the hero.
            case kBot: pays = zombies.size() >= 5; break;
            case kBlast: pays = ZombiesAround(hero, zombies, 280) >= 3; break;
            case kShield: pays = health < 0.6f && ZombiesAround(hero, zombies, 160) >= 1; break;
            default: break;
        }
        if (pays) {
            // The slot comes first and the player second: the second spell of player 3 is
            // "Spell23".
            out.TapButton("Spell" + std::to_string(k + 1) + suffix);
            return;  // one spell a frame, as two thumbs allow
        }
    }
}

// Decisions queue up with their time, oldest first. If several have come of age since the last
// call, the loop runs through them and the newest of these wins; if none has, the stick stays as
// it was.
Autopilot::Stick Autopilot::Delayed(Seat& seat, Stick decided, double now) const {
    seat.pending.emplace_back(now, decided);
    // What was decided a reaction time ago is done now.
    while (!seat.pending.empty() && seat.pending.front().first <= now - kReactionSeconds) {
        seat.acting = seat.pending.front().second;
        seat.pending.pop_front();
    }
    return seat.acting;
}

float Autopilot::NextAimError() {
    // Scales the draw to the range 0 to 1, which the next line spreads evenly over -kAimError to
    // kAimError: 0.5 gives no error and 0.75 gives half of kAimError.
    const double u = static_cast<double>(random_()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>((2 * u - 1) * kAimError);
}

}  // namespace holdout
