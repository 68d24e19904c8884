/*
 * Keeps an item's health and its looks in step. Other code only lowers Hp; the check made each
 * frame then either swaps in the picture that fits the remaining health or removes the object. The
 * tower and the mine rely on this to end themselves by setting Hp to 0.
 */
#include "defences/ItemScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "toolkit/UniScrs.h"

namespace holdout {

void ItemScr::Begin() {
    // Overwrites any Hp set before the start, so a creator who wants a different health must
    // change MaxHp.
    Hp = MaxHp;
    SprRend = gameObject().GetComponent<ui::SpriteRenderer>();
    General = GeneralScr::ObjectOf(world());
}

void ItemScr::Frame() {
    // Damage may overshoot: 5 health less 8 gives -3, which also counts as gone.
    if (Hp <= 0) {
        GeneralScr* general = General ? General->GetComponent<GeneralScr>() : nullptr;
        if (general != nullptr) {
            general->PlaySound(Cue::Poof);
            if (!general->ParticlesObj.empty()) {
                const engine::Vector3 p = transform().position();
                UniScrs::CreateObject(world(), general->ParticlesObj[0], {p.x - 30, p.y + 50, p.z}, 0, false);
            }
        }
        // The sound and puff need a GeneralScr, the removal does not.
        world().Destroy(&gameObject());
        return;
    }
    if (DamageSprites.empty()) return;
    GetSprite = UniScrs::GetSpriteByValue(DamageSprites, Hp, MaxHp);
    if (ui::SpriteRenderer* renderer = SprRend.get()) {
        // Compared with what the renderer shows now, so the sprite is written only when it
        // differs.
        if (renderer->sprite.name != GetSprite.name || renderer->sprite.value != GetSprite.value) {
            renderer->sprite = GetSprite;
        }
    }
}

void ItemScr::ReturnColor() {
    isMig = false;
    Tint({1, 1, 1, 1});
}

void ItemScr::Register(engine::Registry& r) {
    r.Add<ItemScr>("ItemScr")
        .field("TypeItem", &ItemScr::TypeItem)
        .field("MaxHp", &ItemScr::MaxHp)
        .field("Hp", &ItemScr::Hp)
        .field("DamageSprites", &ItemScr::DamageSprites)
        .field("isSpine", &ItemScr::isSpine)
        .field("isMig", &ItemScr::isMig)
        .method("ZombieHit", &ItemScr::ZombieHit)
        .method("ReturnColor", &ItemScr::ReturnColor);
}

}  // namespace holdout
