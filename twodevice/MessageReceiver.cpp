/*
 * Decodes messages of the other device and applies them to the running game. Apply checks the
 * layout, the role and the scene in that order, then decodes the bytes and calls the Take overload
 * of the message's type, which returns whether it was applied. A full state brings the copies of
 * the hero, zombies and items in step with the server, matched by identifier. Shots and placements
 * create objects from the lists of this device's own hero. Warnings about bad messages go through
 * the PeerGuard, which also limits how often a placement is accepted.
 */
#include "twodevice/MessageReceiver.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "defences/ItemScr.h"
#include "heroes/BulletScr.h"
#include "heroes/HeroScr.h"
#include "platform/engine/World.h"
#include "toolkit/PackageRangeError.h"
#include "toolkit/UniScrs.h"
#include "twodevice/HeroBScr.h"
#include "twodevice/IDScr.h"
#include "twodevice/ZombieBScr.h"
#include "waves/GameManagerScr.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace holdout {

namespace {

// An index into ZombiesB, which holds the template of the hero's copy beside those of zombies and
// items.
constexpr std::size_t kHeroCopy = 2;
// Messages number the weapons from 1 to 6, while the hero's lists start at 0; the code below
// subtracts 1 before it indexes.
constexpr std::uint8_t kWeapons = 6;

bool InLevel(const GeneralScr& general) {
    // The text may stand anywhere in the name, so scenes with a number after it count as levels
    // too.
    return general.world().activeSceneName().find("Game_level") != std::string::npos;
}

std::size_t ItemCopyTemplate(std::int32_t kind) {
    switch (kind) {
        case 2: return 12;
        case 3: return 13;
        case 4: return 14;
        case 5: return 25;
        // Kinds outside 2 to 5 share this template, so any number from a message gives an index;
        // CopyTemplate then tells whether that slot is filled.
        default: return 11;
    }
}

const engine::TemplateRef* CopyTemplate(const GeneralScr& general, std::size_t index) {
    // Null covers both an index past the end and an empty slot. The pointer returned otherwise
    // points into ZombiesB itself, so it holds only while that list is not changed.
    if (index >= general.ZombiesB.size() || !general.ZombiesB[index]) return nullptr;
    return &general.ZombiesB[index];
}

// The flag constants are bit positions, not masks: with flags 5, bits 0 and 2 are set and bit 1 is
// clear.
bool Bit(std::uint8_t flags, int i) { return ((flags >> i) & 1u) != 0; }

double Now(const GeneralScr& general) { return general.world().clock().time(); }

/// The first object of `list` whose identifier is `id`, for every identifier of the list.
std::map<std::uint16_t, engine::GameObject*> ById(const std::vector<engine::Ref<engine::GameObject>>& list) {
    // Holds plain pointers, so it is built anew for each use and not kept between messages.
    std::map<std::uint16_t, engine::GameObject*> out;
    for (const auto& ref : list) {
        engine::GameObject* o = ref.get();
        const auto* id = o != nullptr ? o->GetComponent<IDScr>() : nullptr;
        // With a duplicate identifier, emplace leaves the entry that is already there.
        if (id != nullptr) out.emplace(id->ID, o);
    }
    return out;
}

HeroScr* OwnHero(const GeneralScr& general) {
    engine::GameObject* hero = general.HeroObj.get();
    return hero != nullptr ? hero->GetComponent<HeroScr>() : nullptr;
}

template <class T>
bool Has(const std::vector<T>& list, std::size_t index) {
    return index < list.size();
}

/// A known copy follows its zombie's entry.
void Follow(GeneralScr& general, ZombieBScr& copy, const ZombieState& z, const engine::Vector3& at) {
    // Only the target changes here; the object is not moved at once.
    copy.target = at;
    copy.isFlipX = Bit(z.flags, ZombieState::kFlipped);
    engine::GameObject* o = &copy.gameObject();
    // The attack flag can stay set over several messages. The name test keeps them from restarting
    // the animation and its sound while it plays.
    if (Bit(z.flags, ZombieState::kAttacking) && !copy.AttackAnim.empty() && !UniScrs::isAnimName(o, copy.AttackAnim)) {
        UniScrs::SetAnim(o, copy.AttackAnim, false, 1);
        general.PlaySound(Cue::ZombieAttackStart);
    }
    copy.SetMig(Bit(z.flags, ZombieState::kHitTint));
    copy.Dmg = z.damage;
    copy.DmgPower = z.push;
    copy.AttackDistance = z.reach;
    copy.Cost = z.reward;
    copy.TypeZombie = z.kind;
    copy.ScinIndex = z.look;
}

/// The copies follow the listed zombies: known ones are updated, new ones made, and those no
/// longer listed leave quietly (a death the server reports has taken its copy before).
void FollowZombies(GeneralScr& general, PeerGuard& guard, const std::vector<ZombieState>& zombies) {
    engine::World& w = general.world();
    auto known = ById(general.FindedZombies);
    std::set<std::uint16_t> received;
    for (const ZombieState& z : zombies) {
        // Noted before anything can skip the entry, so even a zombie whose copy could not be made
        // counts as listed in the removal loop below.
        received.insert(z.id);
        const engine::Vector3 at = general.GetCenterPosition(z.x, z.y);
        auto found = known.find(z.id);
        auto* copy = found != known.end() ? found->second->GetComponent<ZombieBScr>() : nullptr;
        if (copy != nullptr) {
            Follow(general, *copy, z, at);
            continue;
        }
        if (found != known.end()) continue;  // listed, but not a zombie copy: left alone
        // The full-state Take has already checked that this kind has a template, so the pointer is
        // not null. The copy appears at kFarAway and gets its real place as its target.
        engine::GameObject* o =
            UniScrs::CreateObject(w, *CopyTemplate(general, ZombieBScr::CopyTemplate(z.kind)), ZombieBScr::kFarAway, 0, false);
        if (o == nullptr) continue;
        // On the client IDScr::Start leaves this number alone, so the next message finds the copy
        // by it.
        if (auto* id = o->GetComponent<IDScr>()) id->ID = z.id;
        if (auto* fresh = o->GetComponent<ZombieBScr>()) {
            fresh->target = at;
            if (ZombieBScr::HasLooks(z.kind)) {
                // The look is an index from the message: with three entries in RandomScins, 0 to 2
                // are taken and 3 only causes a warning.
                if (z.look < fresh->RandomScins.size()) {
                    UniScrs::SetSkin(o, fresh->RandomScins[z.look]);
                } else {
                    guard.Warn(Now(general), "look", "zombie copy " + std::to_string(z.id) + ": no look " +
                                                         std::to_string(z.look) + "; it keeps its own");
                }
            }
        }
        // A second entry with the same identifier in this message updates this copy, not another.
        known.emplace(z.id, o);
    }
    // Identifiers of the copies made above are in received too, so new copies survive this pass
    // even if they are already in the list.
    for (const auto& ref : general.FindedZombies) {
        engine::GameObject* o = ref.get();
        const auto* id = o != nullptr ? o->GetComponent<IDScr>() : nullptr;
        if (id == nullptr || received.contains(id->ID)) continue;
        // Objects that have an identifier but are no zombie copies stay.
        if (o->GetComponent<ZombieBScr>() != nullptr) w.Destroy(o);
    }
}

/// The copies of the zombies the server reports dead leave with their corpse and reward, once.
void TakeDeaths(GeneralScr& general, const std::vector<ZombieDeath>& deaths) {
    if (deaths.empty()) return;
    auto known = ById(general.FindedZombies);
    for (const ZombieDeath& d : deaths) {
        auto found = known.find(d.id);
        if (found == known.end()) continue;  // never seen here, or gone already
        if (auto* copy = found->second->GetComponent<ZombieBScr>()) copy->_Destroy();
        // Without this, a second report of the same death in one message would call _Destroy on
        // the copy again.
        known.erase(found);
    }
}

/// The item copies follow the listed items: known ones move, new ones are made, the rest go.
void FollowItems(GeneralScr& general, const std::vector<ItemState>& items) {
    engine::World& w = general.world();
    auto knownItems = ById(general.FindedItems);
    std::set<std::uint16_t> receivedItems;
    for (const ItemState& it : items) {
        receivedItems.insert(it.id);
        const engine::Vector3 at = general.GetCenterPosition(it.x, it.y);
        if (auto found = knownItems.find(it.id); found != knownItems.end()) {
            // Items are put in place directly, whereas a zombie copy is given a target.
            found->second->transform().setPosition(at);
            // The server removes what it destroys; a copy never dies of its own health.
            if (auto* item = found->second->GetComponent<ItemScr>()) item->Hp = static_cast<float>(std::max<int>(it.health, 1));
            continue;
        }
        engine::GameObject* o = UniScrs::CreateObject(w, *CopyTemplate(general, ItemCopyTemplate(it.kind)), at, 0, false);
        if (o == nullptr) continue;
        if (auto* id = o->GetComponent<IDScr>()) id->ID = it.id;
        // A second entry with this identifier then moves the new copy instead of making another.
        knownItems.emplace(it.id, o);
    }
    for (const auto& ref : general.FindedItems) {
        engine::GameObject* o = ref.get();
        const auto* id = o != nullptr ? o->GetComponent<IDScr>() : nullptr;
        // Any object with an identifier goes when it is not listed; one without an IDScr is left
        // alone.
        if (id != nullptr && !receivedItems.contains(id->ID)) w.Destroy(o);
    }
}

}  // namespace

std::string MessageReceiver::LayoutError(const Bytes& data) {
    if (data.empty()) return "empty message";
    // This text stays when no type in Messages has the code. For a known code the check below
    // replaces it, and an empty result means that the layout fits.
    std::string error = "unknown code " + std::to_string(data[0]);
    wire::ForCode(data[0], [&]<class M>() { error = wire::LayoutError<M>(data); }, Messages{});
    return error;
}

bool MessageReceiver::Apply(GeneralScr& general, const Bytes& data) {
    // This guard lasts for one call, so nothing it keeps carries over to the next message. A
    // caller that wants the placement limit to hold between messages passes its own guard.
    PeerGuard once;
    return Apply(general, data, once);
}

bool MessageReceiver::Apply(GeneralScr& general, const Bytes& data, PeerGuard& guard) {
    if (const std::string error = LayoutError(data); !error.empty()) {
        guard.Warn(Now(general), "layout", "message dropped: " + error);
        return false;
    }
    // The layout check has turned away an empty message, so there is a first byte.
    const std::uint8_t code = data[0];
    wire::Receiver receiver = wire::Receiver::Either;
    wire::ForCode(code, [&]<class M>() { receiver = M::kFor; }, Messages{});
    // Messages marked Either pass on both devices; the others have to match this device's role.
    if ((receiver == wire::Receiver::Client && general.isServer) || (receiver == wire::Receiver::Server && !general.isServer)) {
        guard.Warn(Now(general), "role",
                   "message dropped: code " + std::to_string(code) + " is not meant for the " + (general.isServer ? "server" : "client"));
        return false;
    }
    // The scene message is the exception because it is what brings a device into a level from
    // elsewhere.
    if (code != SceneMessage::kCode && !InLevel(general)) {
        spdlog::debug("two-device message {} ignored outside a level", code);
        return false;
    }
    general.ReadPackage.StartRead(data);
    // The code was read from data directly, so the reader steps over it and decoding begins at the
    // first field.
    general.ReadPackage.SkipByte();
    try {
        bool applied = false;
        // The code selects the type M, and M selects the Take overload, so a type added to
        // Messages needs a Take of its own. Decoding ends before Take begins: a range error thrown
        // while decoding comes before any change to the game.
        wire::ForCode(code, [&]<class M>() { applied = Take(general, guard, wire::Decode<M>(general.ReadPackage)); }, Messages{});
        return applied;
    } catch (const PackageRangeError& e) {
        // The layout was checked above; this is only the last line of defence.
        spdlog::error("two-device message {} abandoned: {}", code, e.what());
        return false;
    }
}

bool MessageReceiver::WeaponKnown(GeneralScr& general, PeerGuard& guard, std::uint8_t w) {
    // Weapons 0 and 7 are both turned away; the subtraction of 1 later on relies on the lower
    // bound.
    if (w >= 1 && w <= kWeapons) return true;
    guard.Warn(Now(general), "weapon", "message dropped: there is no weapon " + std::to_string(w));
    return false;
}

bool MessageReceiver::Take(GeneralScr& general, PeerGuard& guard, const ClientHeroMessage& m) {
    if (!WeaponKnown(general, guard, m.hero.weapon)) return false;
    HeroRecieved(general, m.hero);
    return true;
}

void MessageReceiver::HeroRecieved(GeneralScr& general, const HeroState& hero) {
    const std::uint8_t w = hero.weapon;
    const std::uint8_t flags = hero.flags;
    const engine::Vector3 at = general.GetCenterPosition(hero.x, hero.y);
    engine::GameObject* copy = general.HeroB.get();
    if (copy == nullptr) {
        const engine::TemplateRef* t = CopyTemplate(general, kHeroCopy);
        if (t == nullptr) {
            spdlog::error("no template for the copy of the other hero (ZombiesB[{}])", kHeroCopy);
            return;
        }
        copy = UniScrs::CreateObject(general.world(), *t, at, 0, false);
        // If no object could be made, HeroB stays null and the next hero state tries again.
        general.HeroB = copy;
        // Until the next message the copy stays where it appeared.
        if (auto* mirror = copy != nullptr ? copy->GetComponent<HeroBScr>() : nullptr) mirror->target = at;
        // Facing, death, weapon and shooting are not applied to a new copy; they follow with the
        // next message.
        return;
    }
    auto* mirror = copy->GetComponent<HeroBScr>();
    if (mirror == nullptr) return;
    mirror->target = at;
    mirror->IsRight = !Bit(flags, HeroState::kFacingLeft);
    mirror->isDie = Bit(flags, HeroState::kDead);
    const HeroScr* own = OwnHero(general);
    // A weapon of 0 would wrap round to the largest size_t here; the test for w >= 1 below keeps
    // that value from being used.
    const auto k = static_cast<std::size_t>(w) - 1;
    // The names of animations and looks come from this device's own hero. Without one, the weapon
    // and the shot are skipped, while position, facing and death still apply.
    if (own != nullptr && w >= 1 && Has(own->ShootAnimName, k) && Has(own->WeaponsName, k)) {
        // HeroBScr::Update clears isShooting when the animation has ended, so a flag that stays
        // set over several messages does not restart it halfway.
        if (Bit(flags, HeroState::kShooting) && !mirror->isShooting) {
            mirror->isShooting = true;
            UniScrs::SetAnim(copy, own->ShootAnimName[k], false, 1);
        }
        // The look is set only when it differs from the current one, not with each message.
        if (UniScrs::GetSkin(copy) != own->WeaponsName[k]) UniScrs::SetSkin(copy, own->WeaponsName[k]);
    }
    UniScrs::SetAnimFlipX(copy, Bit(flags, HeroState::kFacingLeft));
}

bool MessageReceiver::Take(GeneralScr& general, PeerGuard& guard, const FullStateMessage& m) {
    // Everything is checked before anything is applied.
    if (!WeaponKnown(general, guard, m.hero.weapon)) return false;
    // Uses the same lookups as FollowZombies and FollowItems, which therefore dereference the
    // template without a test. One kind without a template drops the whole message, so the copies
    // are not left half updated.
    for (const ZombieState& z : m.zombies) {
        if (CopyTemplate(general, ZombieBScr::CopyTemplate(z.kind)) == nullptr) {
            guard.Warn(Now(general), "template", "full state dropped: no copy template for zombie kind " + std::to_string(z.kind));
            return false;
        }
    }
    for (const ItemState& it : m.items) {
        if (CopyTemplate(general, ItemCopyTemplate(it.kind)) == nullptr) {
            guard.Warn(Now(general), "template", "full state dropped: no copy template for item kind " + std::to_string(it.kind));
            return false;
        }
    }

    // Deaths are never lost, not even with a second full state in one frame.
    TakeDeaths(general, m.deaths);
    // The flag ass lets one full state through and is cleared right after. Until it is set again,
    // a further one has only its deaths applied and counts as not applied.
    if (!general.ass) {
        spdlog::debug("a second full state in one frame was dropped");
        return false;
    }
    general.ass = false;
    HeroRecieved(general, m.hero);

    // Has to come after TakeDeaths: a dead zombie missing from this list would otherwise lose its
    // copy quietly, without corpse and reward.
    FollowZombies(general, guard, m.zombies);
    FollowItems(general, m.items);
    return true;
}

bool MessageReceiver::Take(GeneralScr& general, PeerGuard& guard, const ShotMessage& m) {
    const std::uint8_t weapon = m.weapon;
    engine::GameObject* copy = general.HeroB.get();
    const HeroScr* own = OwnHero(general);
    // Without the copy there is no place to fire from, and without the own hero there are no
    // bullets or damage values.
    if (copy == nullptr || own == nullptr) return false;
    const auto k = static_cast<std::size_t>(weapon) - 1;
    // The lists are checked one by one because they can differ in length. The message only names
    // the weapon; damage, effect and offsets come from this device's lists.
    if (weapon < 1 || !Has(own->WeaponsDmg, k) || !Has(own->Effects, k) || !Has(own->EffectDeltaX, k) ||
        !Has(own->EffectDeltaY, k) || own->Bullets.empty() || !own->Bullets.front()) {
        guard.Warn(Now(general), "weapon", "shot dropped: weapon " + std::to_string(weapon) + " is not one of this hero's");
        return false;
    }
    const auto* mirror = copy->GetComponent<HeroBScr>();
    // A copy without a HeroBScr counts as facing right.
    const bool right = mirror == nullptr || mirror->IsRight;
    const float s = right ? 1.0f : -1.0f;
    const engine::Vector3 p = copy->transform().position();
    // The side offset follows the facing: at x 200 a bullet starts at x 255 facing right and at x
    // 145 facing left, in both cases 67 above the copy's position.
    const engine::Vector3 origin{p.x + 55 * s, p.y + 67, p.z};
    engine::World& w = general.world();
    auto fire = [&](float degrees, bool flip) {
        engine::GameObject* bullet = UniScrs::CreateObject(w, own->Bullets.front(), origin, 0, false);
        if (bullet == nullptr) return;
        bullet->transform().setRotation(UniScrs::AngleFlipX(degrees, flip));
        if (auto* b = bullet->GetComponent<BulletScr>()) b->Dmg = own->WeaponsDmg[k];
    };
    if (weapon == 3) {
        // Weapon 3 fires a fan of three bullets, mirrored when the copy faces left; the angle in
        // the message is not used.
        for (float d : {0.0f, 10.0f, -10.0f}) fire(d, !right);
    } else {
        // The angle is taken as sent and not mirrored, whichever way the copy faces.
        fire(static_cast<float>(m.angle), false);
    }
    if (own->Effects[k]) {
        const engine::Vector3 at{p.x + own->EffectDeltaX[k] * s, p.y + own->EffectDeltaY[k], p.z};
        if (engine::GameObject* flash = UniScrs::CreateObject(w, own->Effects[k], at, 0, !right)) {
            // As a child of the copy, the flash moves along with it.
            flash->transform().SetParent(&copy->transform(), true);
        }
    }
    return true;
}

bool MessageReceiver::Take(GeneralScr& general, PeerGuard& guard, const PlacementMessage& m) {
    const std::uint8_t n = m.barricade;
    const HeroScr* own = OwnHero(general);
    // Barricades are counted from 0, unlike weapons, so n is used as the index without
    // subtracting.
    if (own == nullptr || !Has(own->ItemsToCreate, n) || !own->ItemsToCreate[n]) {
        guard.Warn(Now(general), "placement", "placement dropped: no barricade " + std::to_string(n) + " to build");
        return false;
    }
    engine::World& w = general.world();
    const engine::Vector3 at = general.GetCenterPosition(m.x, m.y);
    if (!PlacementFits(general, guard, at)) return false;
    // Asked last, so that a placement refused for its kind or its spot does not use up the turn of
    // a valid one in the same second.
    if (!guard.TakePlacement(Now(general))) {
        guard.Warn(Now(general), "placement", "placement dropped: more than one a second");
        return false;
    }
    UniScrs::CreateObject(w, own->ItemsToCreate[n], at, 0, false);
    general.PlaySound(Cue::BarricadeBuilt);
    // The effect is optional: with no particle template the barricade is still built and the
    // message still counts as applied.
    if (!general.ParticlesObj.empty() && general.ParticlesObj.front()) {
        UniScrs::CreateObject(w, general.ParticlesObj.front(), at + engine::Vector3{-30, 50, 0}, 0, false);
    }
    return true;
}

bool MessageReceiver::PlacementFits(GeneralScr& general, PeerGuard& guard, const engine::Vector3& at) {
    engine::GameObject* copy = general.HeroB.get();
    const auto* mirror = copy != nullptr ? copy->GetComponent<HeroBScr>() : nullptr;
    if (mirror == nullptr) {
        // Without the copy there is no known place to measure the distance from, so the placement
        // is refused.
        guard.Warn(Now(general), "placement", "placement dropped: the client's hero is not here yet");
        return false;
    }
    // The preview stands a little in front of its hero; the copy is where the client last was.
    const engine::Vector3 hero = mirror->target;
    // The target is the last reported position, while the copy's own transform may still be
    // gliding towards it. A spot exactly at the reach is accepted.
    if (std::abs(at.x - hero.x) > kBuildReachX || std::abs(at.y - hero.y) > kBuildReachY) {
        guard.Warn(Now(general), "placement", "placement dropped: too far from the client's hero");
        return false;
    }
    for (const auto& ref : general.FindedItems) {
        const engine::GameObject* item = ref.get();
        if (item == nullptr) continue;
        const engine::Vector3 p = item->transform().position();
        // A spot is taken only when an item is near on both axes: one close sideways but at least
        // kItemClearanceY away in height does not block it.
        if (std::abs(p.x - at.x) < kItemClearanceX && std::abs(p.y - at.y) < kItemClearanceY) {
            guard.Warn(Now(general), "placement", "placement dropped: the spot is taken");
            return false;
        }
    }
    return true;
}

bool MessageReceiver::Take(GeneralScr& general, PeerGuard&, const WaveStatusMessage& m) {
    auto* director = dynamic_cast<GameManagerScr*>(general._GameManagerScr.get());
    // The cast gives null for a missing manager and for one of another type alike; both leave the
    // message unapplied.
    if (director == nullptr) return false;
    director->TimeToWave = m.timeToWave;
    director->SumZombies = m.zombiesLeft;
    director->MaxSumZombies = m.zombiesOfWave;
    director->CurrentWave = m.wave;
    director->KilledZombies = m.kills;
    // The client's wave labels show the new numbers.
    director->SendToClient();
    // Status messages can repeat the win, so ClientWin is not called again once isWin is set.
    if (m.won == 1 && !director->isWin) director->ClientWin();
    return true;
}

bool MessageReceiver::Take(GeneralScr& general, PeerGuard& guard, const SceneMessage& m) {
    engine::World& w = general.world();
    const std::string scene = m.scene == SceneMessage::kLevelList ? std::string("Levels_level") : GeneralScr::LevelScene(m.scene);
    const auto& scenes = w.sceneList();
    // A number can give a scene name that this world does not have; the search in its list turns
    // that away before LoadScene is called.
    if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
        guard.Warn(Now(general), "scene", "scene message dropped: no scene " + std::to_string(m.scene));
        return false;
    }
    // The level being played is started again, like any other.
    w.LoadScene(scene);
    return true;
}

}  // namespace holdout
