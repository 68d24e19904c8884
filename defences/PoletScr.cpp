#include "defences/PoletScr.h"

#include "effects/PaintTest.h"
#include "platform/engine/EffectsHold.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody2D.h"

namespace holdout {

void PoletScr::SetDrop(const engine::AssetRef<ui::Sprite>& stain, float floorY, std::int32_t side,
                       engine::Ref<engine::GameObject> bloodFloor) {
    _sprite = stain;
    FloorY = floorY;
    Side = side;
    BloodFloor = bloodFloor;
}

void PoletScr::Start() {
    // Thrown up and sideways: 100 x a draw from [Side x 150, 200).
    const int r = world().random().Range(Side * 150, 200);
    const engine::Vector2 push{100.0f * static_cast<float>(r), 10000.0f};
    auto* body = gameObject().GetComponent<physics::Rigidbody2D>();
    if (body == nullptr) return;
    // Thrown in a pause (by a bullet that was on its way), it leaves when the pause is over.
    if (engine::EffectsHold::IsHeld(world())) {
        throw_ = push;
        Hold(true);
    } else {
        body->AddForce(push);
    }
}

void PoletScr::Hold(bool held) {
    auto* body = gameObject().GetComponent<physics::Rigidbody2D>();
    if (body == nullptr) return;
    if (held == held_.has_value()) return;
    if (held) {
        // It hangs where it is, its flight kept for later.
        held_ = Flight{body->velocity, body->gravityScale};
        body->velocity = {0, 0};
        body->gravityScale = 0;
    } else {
        body->velocity = held_->velocity;
        body->gravityScale = held_->gravityScale;
        held_.reset();
        if (throw_) body->AddForce(*throw_);
        throw_.reset();
    }
}

void PoletScr::Update() {
    Hold(engine::EffectsHold::IsHeld(world()));
    if (landed_ || held_ || transform().position().y >= FloorY) return;
    landed_ = true;
    world().Destroy(&gameObject());
    engine::GameObject* floor = BloodFloor.get();
    if (auto* painter = floor != nullptr ? floor->GetComponent<PaintTest>() : nullptr) {
        painter->DrawStain(transform().position(), _sprite.value, Side);
    }
}

void PoletScr::Register(engine::Registry& r) {
    r.Add<PoletScr>("PoletScr")
        .field("FloorY", &PoletScr::FloorY)
        .field("_sprite", &PoletScr::_sprite)
        .field("BloodFloor", &PoletScr::BloodFloor)
        .field("Side", &PoletScr::Side);
}

}  // namespace holdout
