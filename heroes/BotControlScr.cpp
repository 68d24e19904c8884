/*
 * Steers a hero without player input. Start picks the leader and sets one of two timers: Die for a
 * spell's bot, CheckMoney for the companion, which reschedules itself. Each frame Moving finds the
 * nearest zombie, chooses between fleeing, lining up, following the leader and standing, moves one
 * step, then picks the animation and confines the position. The helpers dereference hero_ and
 * _GeneralScr without a test, so they rely on Moving or CheckMoney having checked them first.
 */
#include "heroes/BotControlScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "core/StepSpeed.h"
#include "heroes/HeroMath.h"
#include "heroes/HeroScr.h"
#include "platform/audio/AudioManager.h"
#include "platform/engine/World.h"
#include "toolkit/UniScrs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace holdout {

namespace {

constexpr float kFieldMinX = -1040;
constexpr float kFieldMaxX = 3000;
constexpr float kNoZombie = 999999;
constexpr float kMoneyCheckSeconds = 3;

struct WeaponUpgrade {
    std::int32_t holding;
    float price;
    std::int32_t becomes;
};

/// The companion's purchases, tried top to bottom, each on the weapon held by then.
constexpr std::array<WeaponUpgrade, 5> kUpgrades{{
    {1, 140, 2},
    {2, 320, 3},
    {3, 400, 4},
    {4, 800, 5},
    {5, 1100, 6},
}};

// Weapon numbers start at 1 and list indexes at 0. Weapon 0 would wrap to a huge index, so callers
// compare the result with the list size before using it.
std::size_t Slot(std::int32_t weapon) { return static_cast<std::size_t>(weapon - 1); }

}  // namespace

void BotControlScr::Start() {
    hero_ = gameObject().GetComponent<HeroScr>();
    HeroObj = IsItSpell ? SpellParent.get() : GeneralScr::HeroOf(world(), 1);
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
    if (IsItSpell) {
        Invoke("Die", SpellTime);
    } else {
        Invoke("CheckMoney", kMoneyCheckSeconds);
    }
}

BotControlScr::Reach BotControlScr::reach() const {
    // Values follow the order tooClose, leash, fleeFactor. The first two are squared: the
    // companion flees within about 141 units (20000) and follows beyond about 374 (140000), the
    // spell's bot at about 158 and 173.
    return IsItSpell ? Reach{25000, 30000, 1200} : Reach{20000, 140000, 1000};
}

void BotControlScr::Moving() {
    HeroScr* hero = hero_.get();
    const GeneralScr* general = _GeneralScr.get();
    if (hero == nullptr || general == nullptr || hero->isDie) return;
    // Zombies stand still while the level is held; so does their opponent.
    if (general->LevelHeld()) return;

    const Reach k = reach();
    const engine::Vector3 p = transform().position();
    // Must run before the branches below, since it refreshes both NearestZombie and Distance for
    // this frame.
    FindNearestZombie(p);
    const engine::GameObject* zombie = NearestZombie.get();
    const engine::GameObject* leader = HeroObj.get();

    bool moving = false;
    engine::Vector3 target = p;
    if (zombie != nullptr && Distance < k.tooClose) {
        // A far point straight away from the zombie; facing stays as it was, so the bot keeps
        // firing at whatever it faced.
        const engine::Vector3 away = (p - zombie->transform().position()) * k.fleeFactor;
        // For the companion, a zombie 100 units to the left gives an offset of 100 * 1000 = 100000
        // to the right. The point only sets the direction; the step below limits the distance
        // covered.
        MyVector3 = {p.x + away.x, p.y + away.y, p.z};
        target = MyVector3;
        moving = true;
    } else {
        const bool inSight = zombie != nullptr && Distance < DistanceToSeeZombie;
        const bool strayed = leader != nullptr && UniScrs::SqrtDistance2(p, leader->transform().position()) > k.leash;
        if (inSight) {
            Face(zombie->transform().position().x, p);
        } else if (strayed) {
            Face(leader->transform().position().x, p);
        }
        // A zombie in sight outranks the leash: the bot goes back to its leader only when there is
        // nothing to fight.
        if (strayed && !inSight) {
            const engine::Vector3 h = leader->transform().position();
            target = {h.x, h.y, p.z};
            moving = true;
        } else if (inSight) {
            // Only y follows the zombie. Keeping x lets the bot get level with it without closing
            // in.
            target = {p.x, zombie->transform().position().y, p.z};
            moving = true;
        }
    }
    if (moving) {
        const float step = StepSpeed::ThisFrame(hero->WalkSpeed, world().clock());
        transform().setPosition(HeroMath::MoveTowards(p, target, step));
    }
    Animate(moving);
    KeepInField();
}

// Scans the whole list with squared distances, which avoids a square root; 462400 is 680 * 680.
// Clearing the old result first means a zombie that has gone or left sight is not kept from the
// previous frame.
void BotControlScr::FindNearestZombie(const engine::Vector3& p) {
    NearestZombie = nullptr;
    Distance = kNoZombie;
    for (const auto& ref : _GeneralScr->FindedZombies) {
        engine::GameObject* z = ref.get();
        if (z == nullptr) continue;
        const float d = UniScrs::SqrtDistance2(p, z->transform().position());
        // Strictly nearer only: the first of equally near zombies stays.
        if (d < DistanceToSeeZombie && d < Distance) {
            NearestZombie = z;
            Distance = d;
        }
    }
}

// Sets the picture and the hero's aim together so that they agree. A target at exactly the same x
// counts as left.
void BotControlScr::Face(float x, const engine::Vector3& p) {
    UniScrs::SetAnimFlipX(&gameObject(), x <= p.x);
    hero_->IsRight = x > p.x;
}

void BotControlScr::Animate(bool moving) {
    const HeroScr& hero = *hero_.get();
    const std::size_t w = Slot(hero.weapon());
    if (w >= hero.StandAnimName.size() || w >= hero.WalkAnimName.size()) return;
    engine::GameObject* me = &gameObject();
    const std::string& stand = hero.StandAnimName[w];
    const std::string& walk = hero.WalkAnimName[w];
    // Changes animation only when the other one of the pair is set, so a running walk is not set
    // again each frame and a third animation is left alone.
    if (moving && UniScrs::isAnimNameSet(me, stand, 0)) {
        UniScrs::SetAnim(me, walk, true, 1);
    } else if (!moving && UniScrs::isAnimNameSet(me, walk, 0)) {
        UniScrs::SetAnim(me, stand, true, 1);
    }
}

void BotControlScr::KeepInField() {
    engine::Vector3 p = transform().position();
    p.x = std::clamp(p.x, kFieldMinX, kFieldMaxX);
    // With max outermost, MapYMin wins if the two limits are ever reversed, a case in which
    // std::clamp would be undefined.
    p.y = std::max(_GeneralScr->MapYMin, std::min(p.y, _GeneralScr->MapYMax));
    p.z = 0;
    transform().setPosition(p);
}

void BotControlScr::CheckMoney() {
    HeroScr* hero = hero_.get();
    GeneralScr* general = _GeneralScr.get();
    if (hero != nullptr && general != nullptr) {
        // One pass can buy several steps, because each row sees the weapon and money left by the
        // row before. With weapon 1 and 500 money it pays 140 and then 320, ending with weapon 3
        // and 40 left, too little for the 400 row.
        for (const WeaponUpgrade& u : kUpgrades) {
            if (hero->Weapon != u.holding || general->Money2 < u.price) continue;
            general->Money2 -= u.price;
            hero->Weapon = u.becomes;
            const std::size_t w = Slot(u.becomes);
            if (w < hero->WeaponsTimeReload.size()) hero->ReloadTime = hero->WeaponsTimeReload[w];
            if (w < hero->WeaponsName.size()) UniScrs::SetSkin(&gameObject(), hero->WeaponsName[w]);
            PlayPurchaseCue();
        }
    }
    // Outside the check above, so the timer goes on even when the hero or the controller was
    // missing this time.
    Invoke("CheckMoney", kMoneyCheckSeconds);
}

void BotControlScr::PlayPurchaseCue() {
    const GeneralScr& general = *_GeneralScr.get();
    audio::AudioManager* audio = world().service<audio::AudioManager>();
    const auto cue = static_cast<std::size_t>(Cue::Coin);
    if (!general.isSound || audio == nullptr || cue >= general.Sounds.size()) return;
    // Kept across a scene change, like every purchase sound.
    audio->PlayOnce(general.Sounds[cue].value, 1.0f, true);
}

void BotControlScr::Die() {
    // The effect takes its position from the bot, so it is created before the bot is destroyed.
    if (const engine::Template* boom = SpellBoom.get()) world().Instantiate(*boom, transform().position(), {});
    world().Destroy(&gameObject());
}

// CheckMoney and Die are also named as strings in the Invoke calls, so a rename has to be made in
// both places.
void BotControlScr::Register(engine::Registry& r) {
    r.Add<BotControlScr>("BotControlScr")
        .field("IsItSpell", &BotControlScr::IsItSpell)
        .field("SpellParent", &BotControlScr::SpellParent)
        .field("SpellTime", &BotControlScr::SpellTime)
        .field("SpellBoom", &BotControlScr::SpellBoom)
        .field("HeroObj", &BotControlScr::HeroObj)
        .field("DistanceToSeeZombie", &BotControlScr::DistanceToSeeZombie)
        .field("NearestZombie", &BotControlScr::NearestZombie)
        .field("Distance", &BotControlScr::Distance)
        .field("TargetPoint", &BotControlScr::TargetPoint)
        .field("MyVector3", &BotControlScr::MyVector3)
        .method("Moving", &BotControlScr::Moving)
        .method("CheckMoney", &BotControlScr::CheckMoney)
        .method("Die", &BotControlScr::Die);
}

}  // namespace holdout
