#include "heroes/HeroScr.h"

#include "core/GeneralScr.h"
#include "heroes/CameraMove.h"
#include "waves/GameManagerScr.h"

namespace holdout {

void HeroScr::Begin() {}
void HeroScr::Frame() {}
void HeroScr::ReturnColor() {}
void HeroScr::RegenerateHP() {}
void HeroScr::MigShield() {}
void HeroScr::EndShield() {}
void HeroScr::ShootStart() { isHeroShooting = true; }
void HeroScr::ShootEnd() { isHeroShooting = false; }
void HeroScr::ShootCheck() {}
void HeroScr::Shoot() {}
bool HeroScr::CheckAmmo() { return false; }
void HeroScr::Reload() {}
void HeroScr::SoundReload() {}
void HeroScr::ChangeWeapon() {}
void HeroScr::CheckWeaponImageObj() {}
void HeroScr::AddAmmo(std::int32_t) {}
bool HeroScr::CheckConstruct() const { return ConstructIndex == -1; }
bool HeroScr::HasUpgrade(int) const { return false; }

void HeroScr::Register(engine::Registry& r) {
    r.Add<HeroScr>("HeroScr")
        .field("AmmoCosts", &HeroScr::AmmoCosts)
        .field("isDie", &HeroScr::isDie)
        .field("Hp", &HeroScr::Hp)
        .field("MaxHp", &HeroScr::MaxHp)
        .field("PlayerNumber", &HeroScr::PlayerNumber)
        .method("ZombieHit", &HeroScr::ZombieHit)
        .method("ReturnColor", &HeroScr::ReturnColor);
}

}  // namespace holdout
