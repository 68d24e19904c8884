#include "twodevice/MessageReceiver.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "platform/engine/World.h"
#include "toolkit/NamedField.h"
#include "toolkit/PackageRangeError.h"
#include "toolkit/UniScrs.h"
#include "twodevice/HeroBScr.h"
#include "twodevice/IDScr.h"
#include "twodevice/StateBroadcast.h"
#include "twodevice/ZombieBScr.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <map>
#include <set>

namespace holdout {

namespace {

constexpr std::size_t kHeroCopy = 2;
constexpr std::uint8_t kWeapons = 6;

bool InLevel(const GeneralScr& general) {
    return general.world().activeSceneName().find("Game_level") != std::string::npos;
}

std::size_t ItemCopyTemplate(std::int32_t kind) {
    switch (kind) {
        case 2: return 12;
        case 3: return 13;
        case 4: return 14;
        case 5: return 25;
        default: return 11;
    }
}

const engine::TemplateRef* CopyTemplate(const GeneralScr& general, std::size_t index) {
    if (index >= general.ZombiesB.size() || !general.ZombiesB[index]) return nullptr;
    return &general.ZombiesB[index];
}

struct ZombieEntry {
    std::uint16_t id = 0, x = 0, y = 0;
    std::uint8_t flags = 0, damage = 0, push = 0, reach = 0, reward = 0, kind = 0, look = 0;
};

struct ItemEntry {
    std::uint16_t id = 0, x = 0, y = 0;
    std::uint8_t kind = 0, health = 0;
};

bool Bit(std::uint8_t flags, int i) { return ((flags >> i) & 1u) != 0; }

/// The first object of `list` whose identifier is `id`, for every identifier of the list.
std::map<std::uint16_t, engine::GameObject*> ById(const std::vector<engine::Ref<engine::GameObject>>& list) {
    std::map<std::uint16_t, engine::GameObject*> out;
    for (const auto& ref : list) {
        engine::GameObject* o = ref.get();
        const auto* id = o != nullptr ? o->GetComponent<IDScr>() : nullptr;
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

}  // namespace

std::string MessageReceiver::LayoutError(const Bytes& data) {
    if (data.empty()) return "empty message";
    auto expect = [&](std::size_t size) -> std::string {
        if (data.size() == size) return "";
        return "code " + std::to_string(data[0]) + " takes " + std::to_string(size) + " bytes, not " + std::to_string(data.size());
    };
    switch (data[0]) {
        case StateBroadcast::kFullState: {
            constexpr std::size_t kZAt = 7;
            if (data.size() <= kZAt) return "full state shorter than its hero part";
            const std::size_t z = data[kZAt];
            const std::size_t iAt = kZAt + 1 + z * StateBroadcast::kZombieEntry;
            if (data.size() <= iAt) return "full state shorter than its " + std::to_string(z) + " zombies";
            const std::size_t i = data[iAt];
            return expect(StateBroadcast::kFullStateFixed + z * StateBroadcast::kZombieEntry + i * StateBroadcast::kItemEntry);
        }
        case StateBroadcast::kShot: return expect(StateBroadcast::kShotSize);
        case StateBroadcast::kClientHero: return expect(StateBroadcast::kClientHeroSize);
        case StateBroadcast::kPlacement: return expect(6);
        case StateBroadcast::kWaveStatus: return expect(StateBroadcast::kWaveStatusSize);
        case StateBroadcast::kScene: return expect(2);
        default: return "unknown code " + std::to_string(data[0]);
    }
}

bool MessageReceiver::Apply(GeneralScr& general, const Bytes& data) {
    if (const std::string error = LayoutError(data); !error.empty()) {
        spdlog::warn("two-device message dropped: {}", error);
        return false;
    }
    const std::uint8_t code = data[0];
    const bool forClient = code == StateBroadcast::kFullState || code == StateBroadcast::kWaveStatus || code == StateBroadcast::kScene;
    const bool forServer = code == StateBroadcast::kClientHero || code == StateBroadcast::kPlacement;
    if ((forClient && general.isServer) || (forServer && !general.isServer)) {
        spdlog::warn("two-device message dropped: code {} is not meant for the {}", code, general.isServer ? "server" : "client");
        return false;
    }
    if (code != StateBroadcast::kScene && !InLevel(general)) {
        spdlog::debug("two-device message {} ignored outside a level", code);
        return false;
    }
    general.ReadPackage.StartRead(data);
    general.ReadPackage.SkipByte();
    try {
        switch (code) {
            case StateBroadcast::kFullState: return FullState(general);
            case StateBroadcast::kShot: return Shot(general);
            case StateBroadcast::kClientHero:
                if (!WeaponKnown(data[5])) return false;
                HeroRecieved(general);
                return true;
            case StateBroadcast::kPlacement: return Placement(general);
            case StateBroadcast::kWaveStatus: return WaveStatus(general);
            default: return Scene(general);
        }
    } catch (const PackageRangeError& e) {
        // The layout was checked above; this is only the last line of defence.
        spdlog::error("two-device message {} abandoned: {}", code, e.what());
        return false;
    }
}

bool MessageReceiver::WeaponKnown(std::uint8_t w) {
    if (w >= 1 && w <= kWeapons) return true;
    spdlog::warn("two-device message dropped: there is no weapon {}", w);
    return false;
}

void MessageReceiver::HeroRecieved(GeneralScr& general) {
    BluetoothReadPackage& r = general.ReadPackage;
    const std::uint16_t x = r.ReadUShort();
    const std::uint16_t y = r.ReadUShort();
    const std::uint8_t w = r.ReadByte();
    const std::uint8_t flags = r.ReadByte();
    const engine::Vector3 at = general.GetCenterPosition(x, y);
    engine::GameObject* copy = general.HeroB.get();
    if (copy == nullptr) {
        const engine::TemplateRef* t = CopyTemplate(general, kHeroCopy);
        if (t == nullptr) {
            spdlog::error("no template for the copy of the other hero (ZombiesB[{}])", kHeroCopy);
            return;
        }
        copy = UniScrs::CreateObject(general.world(), *t, at, 0, false);
        general.HeroB = copy;
        // Until the next message the copy stays where it appeared.
        if (auto* mirror = copy != nullptr ? copy->GetComponent<HeroBScr>() : nullptr) mirror->target = at;
        return;
    }
    auto* mirror = copy->GetComponent<HeroBScr>();
    if (mirror == nullptr) return;
    mirror->target = at;
    mirror->IsRight = !Bit(flags, 0);
    mirror->isDie = Bit(flags, 2);
    const HeroScr* own = OwnHero(general);
    const auto k = static_cast<std::size_t>(w) - 1;
    if (own != nullptr && w >= 1 && Has(own->ShootAnimName, k) && Has(own->WeaponsName, k)) {
        if (Bit(flags, 1) && !mirror->isShooting) {
            mirror->isShooting = true;
            UniScrs::SetAnim(copy, own->ShootAnimName[k], false, 1);
        }
        if (UniScrs::GetSkin(copy) != own->WeaponsName[k]) UniScrs::SetSkin(copy, own->WeaponsName[k]);
    }
    UniScrs::SetAnimFlipX(copy, Bit(flags, 0));
}

bool MessageReceiver::FullState(GeneralScr& general) {
    if (!general.ass) {
        spdlog::debug("a second full state in one frame was dropped");
        return false;
    }
    BluetoothReadPackage& r = general.ReadPackage;
    if (!WeaponKnown(r.Array()[5])) return false;

    // Everything is read and checked before anything is applied.
    const std::size_t heroAt = r.Position();
    r.SkipUShort();
    r.SkipUShort();
    r.SkipByte();
    r.SkipByte();
    std::vector<ZombieEntry> zombies(r.ReadByte());
    for (ZombieEntry& z : zombies) {
        z.id = r.ReadUShort();
        z.x = r.ReadUShort();
        z.y = r.ReadUShort();
        z.flags = r.ReadByte();
        z.damage = r.ReadByte();
        z.push = r.ReadByte();
        z.reach = r.ReadByte();
        z.reward = r.ReadByte();
        z.kind = r.ReadByte();
        z.look = r.ReadByte();
        if (CopyTemplate(general, ZombieBScr::CopyTemplate(z.kind)) == nullptr) {
            spdlog::warn("full state dropped: no copy template for zombie kind {}", z.kind);
            return false;
        }
    }
    std::vector<ItemEntry> items(r.ReadByte());
    for (ItemEntry& it : items) {
        it.id = r.ReadUShort();
        it.kind = r.ReadByte();
        it.x = r.ReadUShort();
        it.y = r.ReadUShort();
        it.health = r.ReadByte();
        if (CopyTemplate(general, ItemCopyTemplate(it.kind)) == nullptr) {
            spdlog::warn("full state dropped: no copy template for item kind {}", it.kind);
            return false;
        }
    }

    general.ass = false;
    r.StartRead(r.Array());
    for (std::size_t i = 0; i < heroAt; ++i) r.SkipByte();
    HeroRecieved(general);

    engine::World& w = general.world();
    auto known = ById(general.FindedZombies);
    std::set<std::uint16_t> received;
    for (const ZombieEntry& z : zombies) {
        received.insert(z.id);
        const engine::Vector3 at = general.GetCenterPosition(z.x, z.y);
        auto found = known.find(z.id);
        auto* copy = found != known.end() ? found->second->GetComponent<ZombieBScr>() : nullptr;
        if (copy != nullptr) {
            copy->target = at;
            copy->isFlipX = Bit(z.flags, 0);
            engine::GameObject* o = &copy->gameObject();
            if (Bit(z.flags, 1) && !copy->AttackAnim.empty() && !UniScrs::isAnimName(o, copy->AttackAnim)) {
                UniScrs::SetAnim(o, copy->AttackAnim, false, 1);
                general.PlaySound(Cue::ZombieAttackStart);
            }
            copy->SetMig(Bit(z.flags, 2));
            copy->Dmg = z.damage;
            copy->DmgPower = z.push;
            copy->AttackDistance = z.reach;
            copy->Cost = z.reward;
            copy->TypeZombie = z.kind;
            copy->ScinIndex = z.look;
            continue;
        }
        if (found != known.end()) continue;  // listed, but not a zombie copy: left alone
        engine::GameObject* o =
            UniScrs::CreateObject(w, *CopyTemplate(general, ZombieBScr::CopyTemplate(z.kind)), ZombieBScr::kFarAway, 0, false);
        if (o == nullptr) continue;
        if (auto* id = o->GetComponent<IDScr>()) id->ID = z.id;
        if (auto* fresh = o->GetComponent<ZombieBScr>()) {
            fresh->target = at;
            if ((z.kind == 1 || z.kind == 6)) {
                if (z.look < fresh->RandomScins.size()) {
                    UniScrs::SetSkin(o, fresh->RandomScins[z.look]);
                } else {
                    spdlog::warn("zombie copy {}: no look {}; it keeps its own", z.id, z.look);
                }
            }
        }
        // A second entry with the same identifier in this message updates this copy, not another.
        known.emplace(z.id, o);
    }
    for (const auto& ref : general.FindedZombies) {
        engine::GameObject* o = ref.get();
        const auto* id = o != nullptr ? o->GetComponent<IDScr>() : nullptr;
        if (id == nullptr || received.contains(id->ID)) continue;
        if (auto* copy = o->GetComponent<ZombieBScr>()) copy->Invoke("_Destroy", 0);
    }

    auto knownItems = ById(general.FindedItems);
    std::set<std::uint16_t> receivedItems;
    for (const ItemEntry& it : items) {
        receivedItems.insert(it.id);
        const engine::Vector3 at = general.GetCenterPosition(it.x, it.y);
        if (auto found = knownItems.find(it.id); found != knownItems.end()) {
            found->second->transform().setPosition(at);
            // The server removes what it destroys; a copy never dies of its own health.
            if (engine::Component* item = found->second->GetComponent("ItemScr")) {
                NamedField::Set(*item, "Hp", std::max<int>(it.health, 1));
            }
            continue;
        }
        engine::GameObject* o = UniScrs::CreateObject(w, *CopyTemplate(general, ItemCopyTemplate(it.kind)), at, 0, false);
        if (o == nullptr) continue;
        if (auto* id = o->GetComponent<IDScr>()) id->ID = it.id;
        knownItems.emplace(it.id, o);
    }
    for (const auto& ref : general.FindedItems) {
        engine::GameObject* o = ref.get();
        const auto* id = o != nullptr ? o->GetComponent<IDScr>() : nullptr;
        if (id != nullptr && !receivedItems.contains(id->ID)) w.Destroy(o);
    }
    return true;
}

bool MessageReceiver::Shot(GeneralScr& general) {
    BluetoothReadPackage& r = general.ReadPackage;
    const std::uint8_t weapon = r.ReadByte();
    const std::uint16_t angle = r.ReadUShort();
    engine::GameObject* copy = general.HeroB.get();
    const HeroScr* own = OwnHero(general);
    if (copy == nullptr || own == nullptr) return false;
    const auto k = static_cast<std::size_t>(weapon) - 1;
    if (weapon < 1 || !Has(own->WeaponsDmg, k) || !Has(own->Effects, k) || !Has(own->EffectDeltaX, k) ||
        !Has(own->EffectDeltaY, k) || own->Bullets.empty() || !own->Bullets.front()) {
        spdlog::warn("shot dropped: weapon {} is not one of this hero's", weapon);
        return false;
    }
    const auto* mirror = copy->GetComponent<HeroBScr>();
    const bool right = mirror == nullptr || mirror->IsRight;
    const float s = right ? 1.0f : -1.0f;
    const engine::Vector3 p = copy->transform().position();
    const engine::Vector3 origin{p.x + 55 * s, p.y + 67, p.z};
    engine::World& w = general.world();
    auto fire = [&](float degrees, bool flip) {
        engine::GameObject* bullet = UniScrs::CreateObject(w, own->Bullets.front(), origin, 0, false);
        if (bullet == nullptr) return;
        bullet->transform().setRotation(UniScrs::AngleFlipX(degrees, flip));
        if (engine::Component* b = bullet->GetComponent("BulletScr")) NamedField::Set(*b, "Dmg", own->WeaponsDmg[k]);
    };
    if (weapon == 3) {
        for (float d : {0.0f, 10.0f, -10.0f}) fire(d, !right);
    } else {
        fire(static_cast<float>(angle), false);
    }
    if (own->Effects[k]) {
        const engine::Vector3 at{p.x + own->EffectDeltaX[k] * s, p.y + own->EffectDeltaY[k], p.z};
        if (engine::GameObject* flash = UniScrs::CreateObject(w, own->Effects[k], at, 0, !right)) {
            flash->transform().SetParent(&copy->transform(), true);
        }
    }
    return true;
}

bool MessageReceiver::Placement(GeneralScr& general) {
    BluetoothReadPackage& r = general.ReadPackage;
    const std::uint8_t n = r.ReadByte();
    const std::uint16_t x = r.ReadUShort();
    const std::uint16_t y = r.ReadUShort();
    const HeroScr* own = OwnHero(general);
    if (own == nullptr || !Has(own->ItemsToCreate, n) || !own->ItemsToCreate[n]) {
        spdlog::warn("placement dropped: no barricade {} to build", n);
        return false;
    }
    engine::World& w = general.world();
    const engine::Vector3 at = general.GetCenterPosition(x, y);
    UniScrs::CreateObject(w, own->ItemsToCreate[n], at, 0, false);
    general.PlaySound(Cue::BarricadeBuilt);
    if (!general.ParticlesObj.empty() && general.ParticlesObj.front()) {
        UniScrs::CreateObject(w, general.ParticlesObj.front(), at + engine::Vector3{-30, 50, 0}, 0, false);
    }
    return true;
}

bool MessageReceiver::WaveStatus(GeneralScr& general) {
    BluetoothReadPackage& r = general.ReadPackage;
    const std::uint8_t timeToWave = r.ReadByte();
    const std::uint8_t sum = r.ReadByte();
    const std::uint8_t maxSum = r.ReadByte();
    const std::uint8_t wave = r.ReadByte();
    const std::uint16_t kills = r.ReadUShort();
    const std::uint8_t won = r.ReadByte();
    engine::Component* director = general._GameManagerScr.get();
    if (director == nullptr) return false;
    NamedField::Set(*director, "TimeToWave", timeToWave);
    NamedField::Set(*director, "SumZombies", sum);
    NamedField::Set(*director, "MaxSumZombies", maxSum);
    NamedField::Set(*director, "CurrentWave", wave);
    NamedField::Set(*director, "KilledZombies", kills);
    // The client's wave labels show the new numbers.
    director->Call("SendToClient");
    if (won == 1 && NamedField::Number(*director, "isWin").value_or(0) == 0) director->Call("ClientWin");
    return true;
}

bool MessageReceiver::Scene(GeneralScr& general) {
    const std::uint8_t scene = general.ReadPackage.ReadByte();
    static constexpr const char* kScenes[] = {"Levels_level", "Game_level", "Game_level2"};
    if (scene >= std::size(kScenes)) {
        spdlog::warn("scene message dropped: no scene {}", scene);
        return false;
    }
    general.world().LoadScene(kScenes[scene]);
    return true;
}

}  // namespace holdout
