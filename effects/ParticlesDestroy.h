#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/ui/ParticleSystem.h"

namespace holdout {

/// Removes a one-shot particle effect once it has played out (no particles left and not emitting), and at once
/// when its object is switched off.
class ParticlesDestroy : public engine::Component {
public:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    static void Register(engine::Registry& r);

private:
    engine::Ref<ui::ParticleSystem> ps;
};

}  // namespace holdout
