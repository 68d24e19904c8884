/*
 * Passes the caller's registry to five component classes in turn; what gets registered is decided
 * inside each class's own Register, and nothing is kept here.
 */
#include "zombies/ZombiesRegistration.h"

#include "zombies/EnemyBoomScr.h"
#include "zombies/EnemyBulletScr.h"
#include "zombies/MovingAvoidObject.h"
#include "zombies/ZombieDieScr.h"
#include "zombies/ZombieScr.h"

namespace holdout {

void RegisterZombies(engine::Registry& registry) {
    ZombieScr::Register(registry);
    MovingAvoidObject::Register(registry);
    EnemyBulletScr::Register(registry);
    EnemyBoomScr::Register(registry);
    ZombieDieScr::Register(registry);
}

}  // namespace holdout
