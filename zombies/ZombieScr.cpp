#include "zombies/ZombieScr.h"

#include "platform/skeleton/SkeletonComponent.h"

namespace holdout {

void ZombieScr::Start() {}
void ZombieScr::OnDestroy() {}
void ZombieScr::UpdateMe() {}
void ZombieScr::BulletHit() {}
void ZombieScr::ReturnColor() {}
void ZombieScr::Reload() { IsCanAttack = true; }
void ZombieScr::ZombieCry() {}
void ZombieScr::CheckPos() {}
void ZombieScr::HandleAnimationStateEvent(const skeleton::TrackEntry&, const skeleton::Event&) {}
engine::GameObject* ZombieScr::GetTarget() { return nullptr; }
skeleton::SkeletonComponent* ZombieScr::skeletonComponent() const {
    return gameObject().GetComponent<skeleton::SkeletonComponent>();
}

void ZombieScr::Register(engine::Registry& r) {
    r.Add<ZombieScr>("ZombieScr")
        .field("TypeZombie", &ZombieScr::TypeZombie)
        .field("IdleAnim", &ZombieScr::IdleAnim)
        .field("WalkAnim", &ZombieScr::WalkAnim)
        .field("AttackAnim", &ZombieScr::AttackAnim)
        .field("ShootAnim", &ZombieScr::ShootAnim)
        .field("WalkSpeed", &ZombieScr::WalkSpeed)
        .field("AttackDistance", &ZombieScr::AttackDistance)
        .field("ZombiesDistance", &ZombieScr::ZombiesDistance)
        .field("MaxHp", &ZombieScr::MaxHp)
        .field("Hp", &ZombieScr::Hp)
        .field("Dmg", &ZombieScr::Dmg)
        .field("DmgPower", &ZombieScr::DmgPower)
        .field("isBig", &ZombieScr::isBig)
        .field("isHaveScines", &ZombieScr::isHaveScines)
        .field("RandomScins", &ZombieScr::RandomScins)
        .field("ScinIndex", &ZombieScr::ScinIndex)
        .field("VVV", &ZombieScr::VVV)
        .field("ZombieDie", &ZombieScr::ZombieDie)
        .field("Blood", &ZombieScr::Blood)
        .field("isMig", &ZombieScr::isMig)
        .field("MaxStopTime", &ZombieScr::MaxStopTime)
        .field("DeltaYCenter", &ZombieScr::DeltaYCenter)
        .field("BloodObj", &ZombieScr::BloodObj)
        .field("BloodSprs", &ZombieScr::BloodSprs)
        .field("BloodOnFloor", &ZombieScr::BloodOnFloor)
        .field("Cost", &ZombieScr::Cost)
        .field("MoneyObj", &ZombieScr::MoneyObj)
        .field("DopObjs", &ZombieScr::DopObjs)
        .field("ShootAnimObj", &ZombieScr::ShootAnimObj)
        .field("ShootBulletObj", &ZombieScr::ShootBulletObj)
        .field("ShootAnimScale", &ZombieScr::ShootAnimScale)
        .field("ShootBulletScale", &ZombieScr::ShootBulletScale)
        .field("isAcid", &ZombieScr::isAcid)
        .field("isFire", &ZombieScr::isFire)
        .field("ReloadTime", &ZombieScr::ReloadTime)
        .field("IsCanAttack", &ZombieScr::IsCanAttack)
        .method("BulletHit", &ZombieScr::BulletHit)
        .method("ReturnColor", &ZombieScr::ReturnColor)
        .method("Reload", &ZombieScr::Reload)
        .method("ZombieCry", &ZombieScr::ZombieCry)
        .method("CheckPos", &ZombieScr::CheckPos);
}

}  // namespace holdout
