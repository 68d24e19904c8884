#include "twodevice/StateBroadcast.h"

#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "platform/engine/World.h"
#include "toolkit/NamedField.h"
#include "toolkit/PackageRangeError.h"
#include "toolkit/UniScrs.h"
#include "twodevice/IDScr.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace holdout {

namespace {

constexpr std::size_t kMaxCount = 255;

std::uint8_t Flags(bool bit0, bool bit1, bool bit2) {
    std::array<bool, 8> bits{};
    bits[0] = bit0;
    bits[1] = bit1;
    bits[2] = bit2;
    return UniScrs::ConvertToByte(bits);
}

std::uint8_t LowByte(double value) { return static_cast<std::uint8_t>(StateBroadcast::WireInt(static_cast<float>(value))); }

std::uint8_t NumberByte(const engine::Component& c, std::string_view field) {
    return LowByte(NamedField::Number(c, field).value_or(0));
}

std::int32_t HeldNumber(const engine::Component& c, std::string_view field, std::int32_t low, std::int32_t high) {
    const double v = NamedField::Number(c, field).value_or(0);
    return static_cast<std::int32_t>(std::clamp(v, static_cast<double>(low), static_cast<double>(high)));
}

/// One zombie of the level as the message lists it; none for an object that is no zombie.
struct ZombieFacts {
    engine::GameObject* object = nullptr;
    const engine::Component* zombie = nullptr;
    std::uint16_t id = 0;
};

}  // namespace

std::int32_t StateBroadcast::WireInt(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kLow = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    constexpr float kHigh = 2147483520.0f;  // the largest float below 2^31
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), kLow, kHigh));
}

void StateBroadcast::AddHero(BluetoothWritePackage& package, GeneralScr& general, engine::GameObject& hero) {
    const engine::Vector3 p = hero.transform().position();
    general.Hero1XY = {p.x - general.CenterXY.x, p.y - general.CenterXY.y};
    package.AddBytes(UniScrs::UShortIncreaseConflict(static_cast<std::uint16_t>(WireInt(general.Hero1XY.x)), 255));
    package.AddBytes(UniScrs::UShortIncreaseConflict(static_cast<std::uint16_t>(WireInt(general.Hero1XY.y)), 255));
    const auto* scr = hero.GetComponent<HeroScr>();
    package.AddBytes(static_cast<std::uint8_t>(scr != nullptr ? scr->Weapon : 1));
    package.AddBytes(scr != nullptr ? Flags(!scr->IsRight, scr->isShooting, scr->isDie) : std::uint8_t{0});
}

std::optional<StateBroadcast::Bytes> StateBroadcast::FullState(GeneralScr& general) {
    engine::GameObject* hero = general.HeroObj.get();
    if (hero == nullptr) return std::nullopt;

    std::vector<ZombieFacts> zombies;
    for (const auto& ref : general.FindedZombies) {
        engine::GameObject* o = ref.get();
        if (o == nullptr) continue;
        const engine::Component* zombie = o->GetComponent("ZombieScr");
        const auto* id = o->GetComponent<IDScr>();
        if (zombie != nullptr && id != nullptr) zombies.push_back({o, zombie, id->ID});
    }
    std::vector<engine::GameObject*> items;
    for (const auto& ref : general.FindedItems) {
        engine::GameObject* o = ref.get();
        if (o != nullptr && o->GetComponent<IDScr>() != nullptr && o->GetComponent("ItemScr") != nullptr) items.push_back(o);
    }
    const std::size_t room = general.WritePackage.SizeOfArray();
    const std::size_t itemCount = std::min({items.size(), kMaxCount, (room - kFullStateFixed) / kItemEntry});
    const std::size_t zombieCount =
        std::min({zombies.size(), kMaxCount, (room - kFullStateFixed - itemCount * kItemEntry) / kZombieEntry});
    if (zombieCount < zombies.size() || itemCount < items.size()) {
        spdlog::warn("full state: {} of {} zombies and {} of {} items fit into one message", zombieCount, zombies.size(),
                     itemCount, items.size());
    }

    BluetoothWritePackage& package = general.WritePackage;
    const engine::Vector2 c = general.CenterXY;
    try {
        package.StartPackage();
        package.AddBytes(kFullState);
        AddHero(package, general, *hero);
        package.AddBytes(static_cast<std::uint8_t>(zombieCount));
        for (std::size_t i = 0; i < zombieCount; ++i) {
            const ZombieFacts& z = zombies[i];
            const engine::Vector3 p = z.object->transform().position();
            package.AddBytes(z.id);
            package.AddBytes(static_cast<std::uint16_t>(WireInt(p.x - c.x)));
            package.AddBytes(static_cast<std::uint16_t>(WireInt(p.y - c.y)));
            const std::string attack = NamedField::Text(*z.zombie, "AttackAnim").value_or("");
            const bool attacking = !attack.empty() && UniScrs::GetAnimName(z.object) == attack;
            const bool mig = NamedField::Number(*z.zombie, "isMig").value_or(0) != 0;
            package.AddBytes(Flags(UniScrs::GetAnimFlipX(z.object), attacking, mig));
            for (const char* field : {"Dmg", "DmgPower", "AttackDistance", "Cost", "TypeZombie", "ScinIndex"}) {
                package.AddBytes(NumberByte(*z.zombie, field));
            }
        }
        package.AddBytes(static_cast<std::uint8_t>(itemCount));
        for (std::size_t i = 0; i < itemCount; ++i) {
            engine::GameObject* o = items[i];
            const engine::Component& item = *o->GetComponent("ItemScr");
            const engine::Vector3 p = o->transform().position();
            package.AddBytes(o->GetComponent<IDScr>()->ID);
            package.AddBytes(NumberByte(item, "TypeItem"));
            package.AddBytes(UniScrs::UShortIncreaseConflict(static_cast<std::uint16_t>(WireInt(p.x - c.x)), 255));
            package.AddBytes(UniScrs::UShortIncreaseConflict(static_cast<std::uint16_t>(WireInt(p.y - c.y)), 255));
            package.AddBytes(NumberByte(item, "Hp"));
        }
        package.EndPackage();
    } catch (const PackageRangeError& e) {
        spdlog::error("full state not sent: {}", e.what());
        return std::nullopt;
    }
    return package.Array();
}

std::optional<StateBroadcast::Bytes> StateBroadcast::ClientHero(GeneralScr& general) {
    engine::GameObject* hero = general.HeroObj.get();
    if (hero == nullptr) return std::nullopt;
    BluetoothWritePackage& package = general.WritePackage;
    try {
        package.StartPackage();
        package.AddBytes(kClientHero);
        AddHero(package, general, *hero);
        package.EndPackage();
    } catch (const PackageRangeError& e) {
        spdlog::error("client hero not sent: {}", e.what());
        return std::nullopt;
    }
    return package.Array();
}

StateBroadcast::Bytes StateBroadcast::Placement(std::uint8_t kind, const engine::Vector3& position,
                                                const engine::Vector2& centerXY) {
    Bytes m{kPlacement, kind};
    for (float offset : {position.x - centerXY.x, position.y - centerXY.y}) {
        const std::uint16_t v = UniScrs::UShortIncreaseConflict(static_cast<std::uint16_t>(WireInt(offset)), 255);
        m.push_back(static_cast<std::uint8_t>(v & 0xFF));
        m.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return m;
}

StateBroadcast::Bytes StateBroadcast::Shot(std::uint8_t weapon, std::uint16_t angle) {
    return {kShot, weapon, static_cast<std::uint8_t>(angle & 0xFF), static_cast<std::uint8_t>(angle >> 8)};
}

std::optional<StateBroadcast::Bytes> StateBroadcast::WaveStatus(GeneralScr& general) {
    const engine::Component* director = general._GameManagerScr.get();
    if (director == nullptr) return std::nullopt;
    Bytes m;
    m.reserve(kWaveStatusSize);
    m.push_back(kWaveStatus);
    for (const char* field : {"TimeToWave", "SumZombies", "MaxSumZombies", "CurrentWave"}) {
        m.push_back(static_cast<std::uint8_t>(HeldNumber(*director, field, 0, 255)));
    }
    const auto kills = static_cast<std::uint16_t>(HeldNumber(*director, "KilledZombies", 0, 65535));
    m.push_back(static_cast<std::uint8_t>(kills & 0xFF));
    m.push_back(static_cast<std::uint8_t>(kills >> 8));
    m.push_back(NamedField::Number(*director, "isWin").value_or(0) != 0 ? 1 : 0);
    return m;
}

}  // namespace holdout
