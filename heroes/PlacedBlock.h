#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/ui/SpriteRenderer.h"

#include <cstdint>

namespace holdout {

class CanvasScr;
class GeneralScr;

/// The ghost of a barricade being placed. It follows its hero in front of him (it is the only
/// child of the hero's construction holder), shows whether the spot is free through its
/// material's "_TypeColor" (0 free, 1 blocked), blinks after 5 s and is gone 3 s later, with a
/// puff, sound cue 19 and its player's canvas confirm button hidden.
///
/// The spot is free while no collider overlaps the preview's trigger: contacts that begin add
/// one to _count, contacts that end take one away.
class PlacedBlock : public engine::Component {
public:
    static constexpr float kBlinkAfterSeconds = 5;
    static constexpr float kBlinkSeconds = 0.25f;
    static constexpr float kGoneAfterBlinkingSeconds = 3;

    /// The preview's sprite renderer; its material's "_TypeColor" selects the look.
    engine::Ref<ui::SpriteRenderer> _material;
    /// Colliders overlapping the preview now; the spot is free at 0.
    std::int32_t _count = 0;
    engine::Ref<GeneralScr> _GeneralScr;
    engine::Ref<CanvasScr> _CanvasScr;
    /// Player number - 1 of the owning hero.
    std::int32_t HeroIdx = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Component& other) override;
    void OnTriggerExit2D(engine::Component& other) override;

    /// Expiry, scheduled by name: the blinking starts, the blink toggles, the preview goes.
    void StartMig();
    void Mig();
    void Destroy();

    /// Whether nothing overlaps the preview.
    bool SpotFree() const { return _count == 0; }
    /// The look the material shows now (0 free, 1 blocked).
    std::int32_t TypeColor() const;

    static void Register(engine::Registry& r);

private:
    void SetTypeColor(std::int32_t value);
};

}  // namespace holdout
