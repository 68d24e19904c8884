/*
 * Flies a bullet along its starting rotation and settles its first zombie hit. Begin sets the
 * lifetime timer, may hide the bullet for a while and fixes the flight vector that Fly then
 * follows each frame. Touch takes the damage from the zombie, has Bleed create the blood, may
 * leave a blast, and destroys the bullet. hitEnemy makes that happen once, even if several hit
 * boxes are touched.
 */
#include "heroes/BulletScr.h"

#include "core/GeneralScr.h"
#include "core/StepSpeed.h"
#include "heroes/BloodDrop.h"
#include "heroes/HeroBoomScr.h"
#include "heroes/HeroMath.h"
#include "platform/engine/World.h"
#include "platform/ui/SpriteRenderer.h"
#include "toolkit/UniScrs.h"
#include "zombies/ZombieScr.h"

#include <spdlog/spdlog.h>

namespace holdout {

namespace {

constexpr float kLifeSeconds = 3;

template <class T>
const T* RandomEntry(engine::Random& random, const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

void ShowSprite(engine::GameObject& o, bool shown) {
    if (auto* renderer = o.GetComponentInChildren<ui::SpriteRenderer>(true)) renderer->setEnabled(shown);
}

}  // namespace

void BulletScr::Begin() {
    generalobj = GeneralScr::ObjectOf(world());
    Invoke("_Destroy", kLifeSeconds);
    if (VisibleOnTime > 0) {
        ShowSprite(gameObject(), false);
        Invoke("EnableVisible", VisibleOnTime);
    }
    CalculateMoveVector();
}

void BulletScr::Fly() {
    const engine::Vector3 p = transform().position();
    // The target is recomputed from the current position, so it stays ahead of the bullet.
    // MoveVector gives the direction and StepSpeed the pace.
    transform().setPosition(HeroMath::MoveTowards(p, p + MoveVector, StepSpeed::ThisFrame(Speed, world().clock())));
}

void BulletScr::EnableVisible() { ShowSprite(gameObject(), true); }

// Begin calls this once; a rotation changed later has no effect on the flight until it is called
// again.
void BulletScr::CalculateMoveVector() { MoveVector = UniScrs::QuaternToVector3(transform().localRotation()) * 100; }

void BulletScr::_Destroy() { world().Destroy(&gameObject()); }

void BulletScr::Touch(engine::Component& other) {
    if (hitEnemy) return;
    const engine::Transform* parent = other.transform().parent();
    // The zombie's component is looked up on the parent of the object touched. Any contact without
    // one leaves the bullet flying.
    ZombieScr* z = parent != nullptr ? parent->gameObject().GetComponent<ZombieScr>() : nullptr;
    if (z == nullptr) return;
    Zombie = z;
    z->Invoke("BulletHit", 0);
    z->Hp -= Dmg;
    Bleed(*z);
    if (IsBoom && !DopObjects.empty() && DopObjects[0]) {
        engine::GameObject& blast = world().Instantiate(*DopObjects[0].get(), transform().position(), {});
        BoomCreatedObj = &blast;
        // The blast takes over this bullet's damage instead of the value in its template.
        if (auto* boom = blast.GetComponent<HeroBoomScr>()) boom->Dmg = Dmg;
    }
    hitEnemy = true;
    world().Destroy(&gameObject());
}

void BulletScr::Bleed(ZombieScr& z) {
    engine::GameObject& zombie = z.gameObject();
    const engine::Vector3 zombieAt = zombie.transform().position();
    // Blood appears at the zombie's x but at the height where the bullet struck.
    const engine::Vector3 at{zombieAt.x, transform().position().y, 0};
    // One above the zombie's own order, so the blood is drawn in front of it.
    const std::int32_t order = UniScrs::GetAnimOrder(&zombie) + 1;
    engine::Random& random = world().random();
    if (engine::GameObject* splash = UniScrs::CreateObject(world(), z.Blood, at, 0, false)) {
        if (auto* renderer = splash->GetComponentInChildren<ui::SpriteRenderer>(true)) renderer->sortingOrder = order;
        UniScrs::SetAnimOrder(splash, order);
        // The splash is attached to the zombie and moves with it; the drop below stays unattached
        // because it falls to the floor by itself.
        splash->transform().SetParent(&zombie.transform(), true);
    }
    engine::GameObject* drop = UniScrs::CreateObject(world(), z.BloodObj, at, 0, false);
    BloodObj = drop;
    if (drop == nullptr) return;
    // Blood is thrown onward, away from the bullet: a zombie at x 500 hit by a bullet at x 480
    // gives +1. Equal x gives -1.
    const std::int32_t side = zombieAt.x > transform().position().x ? 1 : -1;
    const engine::AssetRef<ui::Sprite>* stain = RandomEntry(random, z.BloodOnFloor);
    const engine::AssetRef<ui::Sprite> none;
    for (const auto& c : drop->components()) {
        if (auto* target = dynamic_cast<BloodDrop*>(c.get())) {
            target->SetDrop(stain != nullptr ? *stain : none, zombieAt.y, side, z.BloodFloor);
        }
    }
    if (auto* renderer = drop->GetComponentInChildren<ui::SpriteRenderer>(true)) {
        renderer->sortingOrder = order;
        // With no pictures listed, the drop keeps the sprite it was created with.
        if (const auto* picture = RandomEntry(random, z.BloodSprs)) renderer->sprite = *picture;
    }
}

void BulletScr::Register(engine::Registry& r) {
    r.Add<BulletScr>("BulletScr")
        .field("isRightSide", &BulletScr::isRightSide)
        .field("Dmg", &BulletScr::Dmg)
        .field("Speed", &BulletScr::Speed)
        .field("VisibleOnTime", &BulletScr::VisibleOnTime)
        .field("BulletsSprites", &BulletScr::BulletsSprites)
        .field("BoomObj", &BulletScr::BoomObj)
        .field("MoveVector", &BulletScr::MoveVector)
        .field("CountDmg", &BulletScr::CountDmg)
        .field("IsBoom", &BulletScr::IsBoom)
        .field("DopObjects", &BulletScr::DopObjects)
        .field("hitEnemy", &BulletScr::hitEnemy)
        .method("EnableVisible", &BulletScr::EnableVisible)
        .method("CalculateMoveVector", &BulletScr::CalculateMoveVector)
        .method("_Destroy", &BulletScr::_Destroy)
        .keepsRoomOnReuse();  // a bullet made again keeps its list of pictures
}

}  // namespace holdout
