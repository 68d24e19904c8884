#include "defences/ItemScr.h"

namespace holdout {

void ItemScr::Begin() {}
void ItemScr::Frame() {}
void ItemScr::ReturnColor() {}

void ItemScr::Register(engine::Registry& r) {
    r.Add<ItemScr>("ItemScr")
        .field("TypeItem", &ItemScr::TypeItem)
        .field("MaxHp", &ItemScr::MaxHp)
        .field("Hp", &ItemScr::Hp)
        .field("DamageSprites", &ItemScr::DamageSprites)
        .field("isSpine", &ItemScr::isSpine)
        .method("ZombieHit", &ItemScr::ZombieHit)
        .method("ReturnColor", &ItemScr::ReturnColor);
}

}  // namespace holdout
