/*
 * Adds the spawn point and game manager component classes to the engine's registry.
 */
#include "waves/WavesRegistration.h"

#include "waves/GameManagerScr.h"
#include "waves/SpawnPointScr.h"

namespace holdout {

void RegisterWaves(engine::Registry& registry) {
    SpawnPointScr::Register(registry);
    GameManagerScr::Register(registry);
}

}  // namespace holdout
