/*
 * Turns the state of this device's level into the byte messages of Messages.h. World values are
 * first narrowed to their wire width, either by keeping the low bits or by holding them at the
 * limits. Full states and client heroes are then written through Package into the one WritePackage
 * of the general controller, while placements, shots and wave status go through wire::Encode and
 * leave that package alone. An empty result means there is nothing to send: the hero or wave
 * director is missing, or a value was out of the package's range.
 */
#include "twodevice/StateBroadcast.h"

#include "core/GeneralScr.h"
#include "defences/ItemScr.h"
#include "heroes/HeroScr.h"
#include "platform/engine/World.h"
#include "toolkit/BluetoothWritePackage.h"
#include "toolkit/PackageRangeError.h"
#include "toolkit/UniScrs.h"
#include "twodevice/IDScr.h"
#include "waves/GameManagerScr.h"
#include "zombies/ZombieScr.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace holdout {

namespace {

// The arguments follow the bit constants of HeroState and ZombieState, bit 0 first; bits 3 to 7
// stay false.
std::uint8_t Flags(bool bit0, bool bit1, bool bit2) {
    std::array<bool, 8> bits{};
    bits[0] = bit0;
    bits[1] = bit1;
    bits[2] = bit2;
    return UniScrs::ConvertToByte(bits);
}

// Wraps instead of limiting: 300.7 becomes 300 and is sent as 44, and -1 is sent as 255.
std::uint8_t LowByte(float value) { return static_cast<std::uint8_t>(StateBroadcast::WireInt(value)); }

// The fraction is dropped after the subtraction, and a negative offset wraps: 95 with a center of
// 100.5 gives -5.5, then -5, sent as 65531.
std::uint16_t Offset(float coordinate, float center) {
    return static_cast<std::uint16_t>(StateBroadcast::WireInt(coordinate - center));
}

// Unlike LowByte this stops at the ends, so 300 is sent as 255 and -3 as 0; a large count never
// shows up as a small one.
std::uint8_t HeldByte(std::int32_t value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

/// A zombie of the level with the identifier its copy goes by.
struct Listed {
    // Both pointers are borrowed from the level and must not be null, since Zombie reads through
    // them unchecked.
    engine::GameObject* object = nullptr;
    const ZombieScr* zombie = nullptr;
    std::uint16_t id = 0;
};

ZombieState Zombie(const Listed& z, const engine::Vector2& c) {
    const ZombieScr& zombie = *z.zombie;
    const engine::Vector3 p = z.object->transform().position();
    // Without the test for an empty name, a zombie that has no attack animation would count as
    // attacking whenever the current animation name is empty too.
    const bool attacking = !zombie.AttackAnim.empty() && UniScrs::GetAnimName(z.object) == zombie.AttackAnim;
    return {.id = z.id,
            .x = Offset(p.x, c.x),
            .y = Offset(p.y, c.y),
            .flags = Flags(UniScrs::GetAnimFlipX(z.object), attacking, zombie.isMig),
            .damage = LowByte(zombie.Dmg),
            .push = LowByte(zombie.DmgPower),
            .reach = LowByte(zombie.AttackDistance),
            .reward = LowByte(static_cast<float>(zombie.Cost)),
            .kind = LowByte(static_cast<float>(zombie.TypeZombie)),
            .look = LowByte(static_cast<float>(zombie.ScinIndex))};
}

// The caller must have checked that the object has both an ItemScr and an IDScr; they are
// dereferenced here untested.
ItemState Item(engine::GameObject& o, const engine::Vector2& c) {
    const auto& item = *o.GetComponent<ItemScr>();
    const engine::Vector3 p = o.transform().position();
    return {.id = o.GetComponent<IDScr>()->ID,
            .kind = LowByte(static_cast<float>(item.TypeItem)),
            .x = Offset(p.x, c.x),
            .y = Offset(p.y, c.y),
            .health = LowByte(item.Hp)};
}

}  // namespace

// Drops the fraction toward zero, so 3.9 gives 3 and -3.9 gives -3. The limits come before the
// cast because converting a float outside the integer's range is undefined; infinities end at the
// limits, and NaN, which clamp would let through, becomes 0.
std::int32_t StateBroadcast::WireInt(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kLow = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    // Floats just below 2^31 are 128 apart, so the integer maximum 2147483647 would round up to
    // 2^31, which no longer fits.
    constexpr float kHigh = 2147483520.0f;  // the largest float below 2^31
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), kLow, kHigh));
}

// Also stores the untruncated offset in Hero1XY, so building a message updates the general
// controller. A hero without a HeroScr is sent with weapon 1 and no flags.
HeroState StateBroadcast::Hero(GeneralScr& general, engine::GameObject& hero) {
    const engine::Vector3 p = hero.transform().position();
    general.Hero1XY = {p.x - general.CenterXY.x, p.y - general.CenterXY.y};
    const auto* scr = hero.GetComponent<HeroScr>();
    return {.x = static_cast<std::uint16_t>(WireInt(general.Hero1XY.x)),
            .y = static_cast<std::uint16_t>(WireInt(general.Hero1XY.y)),
            .weapon = static_cast<std::uint8_t>(scr != nullptr ? scr->Weapon : 1),
            .flags = scr != nullptr ? Flags(!scr->IsRight, scr->isShooting, scr->isDie) : std::uint8_t{0}};
}

template <class M>
std::optional<StateBroadcast::Bytes> StateBroadcast::Package(GeneralScr& general, const M& message, const char* what) {
    BluetoothWritePackage& package = general.WritePackage;
    try {
        package.StartPackage();
        wire::WriteMessage(message, package);
        package.EndPackage();
    } catch (const PackageRangeError& e) {
        // A range error gives up the whole message, so a partly written package is never returned.
        spdlog::error("{} not sent: {}", what, e.what());
        return std::nullopt;
    }
    return package.Array();
}

std::optional<StateBroadcast::Bytes> StateBroadcast::FullState(GeneralScr& general, std::vector<ZombieDeath> deaths) {
    engine::GameObject* hero = general.HeroObj.get();
    if (hero == nullptr) return std::nullopt;

    const engine::Vector2 c = general.CenterXY;
    // The deaths are moved into the message; a caller that gets nothing back does not get them
    // back either.
    FullStateMessage message{.hero = Hero(general, *hero), .deaths = std::move(deaths)};
    for (const auto& ref : general.FindedZombies) {
        engine::GameObject* o = ref.get();
        if (o == nullptr) continue;
        const auto* zombie = o->GetComponent<ZombieScr>();
        const auto* id = o->GetComponent<IDScr>();
        // Entries that are gone or lack either component are skipped, so the message may list
        // fewer zombies than FindedZombies holds.
        if (zombie != nullptr && id != nullptr) message.zombies.push_back(Zombie({o, zombie, id->ID}, c));
    }
    for (const auto& ref : general.FindedItems) {
        engine::GameObject* o = ref.get();
        if (o != nullptr && o->GetComponent<IDScr>() != nullptr && o->GetComponent<ItemScr>() != nullptr) {
            message.items.push_back(Item(*o, c));
        }
    }
    return Package(general, message, "full state");
}

std::optional<StateBroadcast::Bytes> StateBroadcast::ClientHero(GeneralScr& general) {
    engine::GameObject* hero = general.HeroObj.get();
    if (hero == nullptr) return std::nullopt;
    return Package(general, ClientHeroMessage{.hero = Hero(general, *hero)}, "client hero");
}

StateBroadcast::Bytes StateBroadcast::Placement(std::uint8_t kind, const engine::Vector3& position,
                                                const engine::Vector2& centerXY) {
    return wire::Encode(PlacementMessage{.barricade = kind, .x = Offset(position.x, centerXY.x), .y = Offset(position.y, centerXY.y)});
}

StateBroadcast::Bytes StateBroadcast::Shot(std::uint8_t weapon, std::uint16_t angle) {
    return wire::Encode(ShotMessage{weapon, angle});
}

std::optional<StateBroadcast::Bytes> StateBroadcast::WaveStatus(GeneralScr& general) {
    // The cast gives null both for an unset reference and for a component of another type, and
    // neither sends a status.
    const auto* director = dynamic_cast<const GameManagerScr*>(general._GameManagerScr.get());
    if (director == nullptr) return std::nullopt;
    return wire::Encode(WaveStatusMessage{.timeToWave = HeldByte(director->TimeToWave),
                                          .zombiesLeft = HeldByte(director->SumZombies),
                                          .zombiesOfWave = HeldByte(director->MaxSumZombies),
                                          .wave = HeldByte(director->CurrentWave),
                                          .kills = static_cast<std::uint16_t>(std::clamp(director->KilledZombies, 0, 65535)),
                                          .won = static_cast<std::uint8_t>(director->isWin ? 1 : 0)});
}

}  // namespace holdout
