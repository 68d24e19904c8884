#pragma once

#include "core/HitTarget.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace holdout {

/// The health of something zombies attack (an object tagged "Items": barricades, the electric
/// tower, the mine). It shows the damage as one picture per health band, flashes red when hit and
/// leaves with a puff and a sound once its health has run out.
///
/// Attackers reach it through HitTarget: ZombieHit() (directly or by name), then TakeDamage; the
/// item notices an Hp at or below 0 on its next frame.
class ItemScr : public engine::Component, public HitTarget {
public:
    /// Kind of item; sent to the client device.
    std::uint8_t TypeItem = 1;
    /// Full health.
    float MaxHp = 100;
    /// Current health; set to MaxHp on start.
    float Hp = 0;
    /// Pictures from intact (0) to most damaged; empty keeps the item's own picture.
    std::vector<engine::AssetRef<ui::Sprite>> DamageSprites;
    /// Drawn by a skeleton (tinted through it) rather than by a sprite renderer.
    bool isSpine = false;

    void Start() override { Begin(); }
    void Update() override { Frame(); }

    bool IsHero() const override { return false; }
    /// Red flash for 0.3 s.
    void ZombieHit() override {
        Tint({1, 0.2f, 0.2f, 1});
        isMig = true;
        Invoke("ReturnColor", 0.3f);
    }
    void TakeDamage(float damage) override { Hp -= damage; }
    void ReturnColor();

    bool flashing() const { return isMig; }
    /// The damage picture chosen in the last frame (empty before the first).
    const engine::AssetRef<ui::Sprite>& chosenSprite() const { return GetSprite; }

    static void Register(engine::Registry& r);

private:
    void Begin();
    void Frame();
    void Tint(const engine::Color& colour) {
        if (isSpine) {
            if (auto* figure = gameObject().GetComponent<skeleton::SkeletonAnimation>()) {
                if (auto* instance = figure->instance()) instance->SetColor({colour.r, colour.g, colour.b, colour.a});
            }
        } else if (auto* renderer = SprRend.get()) {
            renderer->color = colour;
        } else if (auto* own = gameObject().GetComponent<ui::SpriteRenderer>()) {
            own->color = colour;
        }
    }

    engine::Ref<ui::SpriteRenderer> SprRend;
    engine::Ref<engine::GameObject> General;
    engine::AssetRef<ui::Sprite> GetSprite;
    bool isMig = false;
};

}  // namespace holdout
