#include "heroes/HeroesRegistration.h"

#include "heroes/BotControlScr.h"
#include "heroes/BulletScr.h"
#include "heroes/CameraMove.h"
#include "heroes/CameraMove2.h"
#include "heroes/HeroBoomScr.h"
#include "heroes/HeroScr.h"

namespace holdout {

void RegisterHeroes(engine::Registry& registry) {
    HeroScr::Register(registry);
    BulletScr::Register(registry);
    BotControlScr::Register(registry);
    HeroBoomScr::Register(registry);
    CameraMove::Register(registry);
    CameraMove2::Register(registry);
}

}  // namespace holdout
