/*
 * Moves its object by SpeedMove every frame, whatever the frame time, and turns after the step
 * that passes a limit: from 2100 it goes to 2102, then heads back.
 */
#include "heroes/CameraMove2.h"

namespace holdout {

void CameraMove2::Update() {
    engine::Vector3 p = transform().position();
    p += isRight ? SpeedMove : -SpeedMove;
    transform().setPosition(p);
    if (p.x > RightBorder) isRight = false;
    if (p.x < LeftBorder) isRight = true;
}

void CameraMove2::Register(engine::Registry& r) {
    r.Add<CameraMove2>("CameraMove2")
        .field("SpeedMove", &CameraMove2::SpeedMove)
        .field("LeftBorder", &CameraMove2::LeftBorder)
        .field("RightBorder", &CameraMove2::RightBorder)
        .field("isRight", &CameraMove2::isRight);
}

}  // namespace holdout
