#include "heroes/CameraMove.h"

#include "core/GeneralScr.h"
#include "platform/ui/Camera.h"

namespace holdout {

void CameraMove::Begin() {}
void CameraMove::Frame() {}
void CameraMove::CheckHero2() {}

void CameraMove::Register(engine::Registry& r) {
    r.Add<CameraMove>("CameraMove").field("MinX", &CameraMove::MinX).field("MaxX", &CameraMove::MaxX);
}

}  // namespace holdout
