/*
 * Turns three upgrade levels into a tower's reach, damage, health and lifetime, then runs it on
 * two timers. Update refills the list of zombies each frame, and the repeating HitZombie walks
 * that list to damage those in reach and draw a bolt to each. TimeOut ends the tower by emptying
 * the health of the ItemScr beside it, whose next frame removes the object. Pause time is shared
 * between the two: HitZombie adds it up, TimeOut pays it back.
 */
#include "defences/ElectricTowerScr.h"

#include "core/GeneralScr.h"
#include "defences/ItemScr.h"
#include "platform/engine/World.h"
#include "toolkit/UniScrs.h"
#include "zombies/ZombieScr.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {

// Child 0 of the tower: the ring that shows its reach and marks its centre.
constexpr int kRingChild = 0;
/// Upgrades give levels 1 to 5. A level below 1 would shrink the tower or its health to nothing,
/// an absurdly high one overflow the arithmetic: both are brought back into 1 to 100.
std::int32_t SaneLevel(std::int32_t level, const char* name) {
    constexpr std::int32_t kHighest = 100;
    if (level >= 1 && level <= kHighest) return level;
    const std::int32_t sane = std::clamp(level, 1, kHighest);
    spdlog::warn("ElectricTowerScr: {} {} is out of 1 to {}; using {}", name, level, kHighest, sane);
    return sane;
}

}  // namespace

// With no GeneralScr found, the tower counts as running on a single device and simulates.
bool ElectricTowerScr::Simulates() const {
    const GeneralScr* general = _GeneralScr.get();
    return general == nullptr || !general->isMultiplayer || general->isServer;
}

engine::Vector3 ElectricTowerScr::Centre() const {
    const engine::Transform* ring = transform().GetChild(kRingChild);
    return ring != nullptr ? ring->position() : transform().position();
}

void ElectricTowerScr::Start() {
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
    // The levels are clamped before anything is derived from them: 0 becomes 1, 250 becomes 100.
    LevelRadius = SaneLevel(LevelRadius, "LevelRadius");
    LevelDmg = SaneLevel(LevelDmg, "LevelDmg");
    LevelHp = SaneLevel(LevelHp, "LevelHp");

    // k = (LevelRadius - 1) x 0.3 + 1, counted in tenths so that the squared reach stays exact
    // (level 3: 40000 x 1.6 x 1.6 = 102400).
    const float tenths = static_cast<float>(10 + 3 * (LevelRadius - 1));
    if (engine::Transform* ring = transform().GetChild(kRingChild)) {
        // The unscaled size has to be stored before the next line overwrites it.
        StartSize = ring->localScale();
        ring->setLocalScale(StartSize * (tenths / 10));
    }
    // Radius is a squared distance, so the factor goes in twice, while the ring's scale takes it
    // once. At level 3 both grow 1.6 times: the reach goes from 200 to 320 units and the ring
    // still matches it.
    Radius = Radius * tenths * tenths / 100;
    Dmg = static_cast<float>(LevelDmg);
    if (ItemScr* item = gameObject().GetComponent<ItemScr>()) {
        item->MaxHp *= static_cast<float>(LevelHp);
        // ItemScr also fills Hp from MaxHp when it starts, so the tower has its full scaled health
        // whichever of the two components starts first.
        item->Hp = item->MaxHp;
    }
    Invoke("HitZombie", kZapInterval);
    // Level 3 gives (2 x 0.3 + 1) x 6 = 9.6 seconds.
    if (Simulates()) Invoke("TimeOut", (static_cast<float>(LevelHp - 1) * 0.3f + 1) * kLifetime);
}

void ElectricTowerScr::Update() {
    if (!Simulates()) return;
    Zombies.clear();
    // Kept as references, because a zombie may be gone by the time the next zap reads the list;
    // HitZombie skips the empty ones.
    for (engine::GameObject* z : world().FindGameObjectsWithTag("Zombies")) Zombies.emplace_back(z);
}

bool ElectricTowerScr::Held() const {
    const GeneralScr* general = _GeneralScr.get();
    return general != nullptr && general->LevelHeld();
}

void ElectricTowerScr::HitZombie() {
    // Paused, the zombies stand frozen: no zaps, and the pause does not count against the tower's time.
    if (Held()) {
        // Pauses are counted in whole zap steps: three held calls add 1.5 seconds.
        pausedSeconds_ += kZapInterval;
    } else if (Simulates()) {
        const engine::Vector3 centre = Centre();
        for (const auto& ref : Zombies) {
            engine::GameObject* o = ref.get();
            ZombieScr* zombie = o != nullptr ? o->GetComponent<ZombieScr>() : nullptr;
            if (zombie == nullptr) continue;
            // Both sides are squared, so no root is needed; a zombie exactly at the edge is
            // spared.
            if (UniScrs::SqrtDistance2(centre, o->transform().position()) >= Radius) continue;
            zombie->BulletHit();
            zombie->Hp -= Dmg;
            ShowZap(o->transform().position());
        }
    }
    Invoke("HitZombie", kZapInterval);
}

void ElectricTowerScr::ShowZap(const engine::Vector3& target) {
    // ZapLength is a divisor below, so zero or less means no bolt. The damage has already been
    // dealt by then.
    if (!ZapObj || ZapLength <= 0) return;
    const engine::Vector3 from = transform().position() + ZapFrom;
    const float dx = target.x - from.x;
    const float dy = target.y + kZapAimHeight - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // From (0, 100) to feet at (300, 445): dx = 300, dy = 445 + 55 - 100 = 400, so the length is
    // 500 and the angle about 53 degrees. A 128-unit picture is then stretched about 3.9 times
    // along x.
    const float angle = std::atan2(dy, dx) / engine::Quaternion::kDegToRad;
    engine::GameObject* bolt = UniScrs::CreateObject(world(), ZapObj, {from.x, from.y, 0}, angle, false);
    if (bolt == nullptr) return;
    const engine::Vector3 s = bolt->transform().localScale();
    bolt->transform().setLocalScale({s.x * length / ZapLength, s.y, s.z});
}

void ElectricTowerScr::TimeOut() {
    if (pausedSeconds_ > 0) {
        // The extension can itself be paused, so the count restarts from 0 and the tower ends only
        // at a call that finds no new pause. With 1.5 seconds held, a level 1 tower ends after 7.5
        // seconds instead of 6.
        Invoke("TimeOut", pausedSeconds_);
        pausedSeconds_ = 0;
        return;
    }
    if (ItemScr* item = gameObject().GetComponent<ItemScr>()) item->Hp = 0;
}

// The two method names are the strings passed to Invoke, so they have to change together.
void ElectricTowerScr::Register(engine::Registry& r) {
    r.Add<ElectricTowerScr>("ElectricTowerScr")
        .field("LevelRadius", &ElectricTowerScr::LevelRadius)
        .field("LevelDmg", &ElectricTowerScr::LevelDmg)
        .field("LevelHp", &ElectricTowerScr::LevelHp)
        .field("Radius", &ElectricTowerScr::Radius)
        .field("Dmg", &ElectricTowerScr::Dmg)
        .field("StartSize", &ElectricTowerScr::StartSize)
        .field("Zombies", &ElectricTowerScr::Zombies)
        .field("ZapObj", &ElectricTowerScr::ZapObj)
        .field("ZapFrom", &ElectricTowerScr::ZapFrom)
        .field("ZapLength", &ElectricTowerScr::ZapLength)
        .method("HitZombie", &ElectricTowerScr::HitZombie)
        .method("TimeOut", &ElectricTowerScr::TimeOut);
}

}  // namespace holdout
