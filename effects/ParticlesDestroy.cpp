/*
 * Looks up the particle system beside it once at start, then polls it and destroys the whole
 * object, not just the effect component.
 */
#include "effects/ParticlesDestroy.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace holdout {

void ParticlesDestroy::Register(engine::Registry& r) { r.Add<ParticlesDestroy>("ParticlesDestroy"); }

void ParticlesDestroy::Start() { ps = gameObject().GetComponent<ui::ParticleSystem>(); }

void ParticlesDestroy::Update() {
    // Without a particle system nothing is destroyed here.
    if (const ui::ParticleSystem* system = ps.get(); system != nullptr && !system->IsAlive()) world().Destroy(&gameObject());
}

void ParticlesDestroy::OnDisable() { world().Destroy(&gameObject()); }

}  // namespace holdout
