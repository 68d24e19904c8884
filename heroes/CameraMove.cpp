/*
 * Moves the camera toward the mean x of the followed heroes, clamps it to the level and publishes
 * the view's size and edges. Begin collects the references, then Frame works in a fixed order:
 * average the heroes, step toward them, measure the view, clamp, publish, and at last advance the
 * shake. An offset rolled at the end of one frame is therefore applied in the next. HeroScr reads
 * frustumWidth to keep players in view.
 */
#include "heroes/CameraMove.h"

#include "core/GeneralScr.h"
#include "heroes/HeroMath.h"
#include "heroes/HeroScr.h"
#include "platform/engine/World.h"
#include "platform/ui/Camera.h"
#include "toolkit/UniScrs.h"

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kFollowSpeed = 1000;

}  // namespace

void CameraMove::Begin() {
    Hero = GeneralScr::HeroOf(world(), 1);
    Hero2 = GeneralScr::HeroOf(world(), 2);
    _Camera = gameObject().GetComponent<ui::Camera>();
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
    // Cleared first, so a second Begin does not list heroes twice. Heroes created after it are not
    // followed.
    Heroes.clear();
    for (engine::GameObject* o : world().FindGameObjectsWithTag("Heroes")) Heroes.emplace_back(o);
}

void CameraMove::CheckHero2() { Hero2 = GeneralScr::HeroOf(world(), 2); }

void CameraMove::Frame() {
    // The living players' heroes.
    HeroesCount = 0;
    engine::Vector3 sum;
    for (const auto& ref : Heroes) {
        const engine::GameObject* o = ref.get();
        const HeroScr* hero = o != nullptr ? o->GetComponent<HeroScr>() : nullptr;
        if (hero == nullptr || hero->IsBot || hero->isDie) continue;
        sum += o->transform().position();
        ++HeroesCount;
    }
    if (HeroesCount > 0) HeroesPosition = sum / static_cast<float>(HeroesCount);

    engine::Vector3 p = transform().position();
    if (HeroesCount > 0) {
        // The offset is added after the limited step, so the follow speed does not damp the shake.
        // At 0.02 s a frame the step is at most 20 units.
        p = HeroMath::MoveTowards(p, {HeroesPosition.x, 0, p.z}, kFollowSpeed * world().clock().deltaTime()) + RandomVector;
    }

    distance = p.z - LayerZ;
    if (const ui::Camera* camera = _Camera.get()) {
        // At distance 1000 and a view angle of 60 degrees the height is 2 * 1000 * tan 30, about
        // 1155.
        frustumHeight = std::fabs(distance * 2 * std::tan(camera->fieldOfView * 0.5f * kDegreesToRadians));
        frustumWidth = std::fabs(frustumHeight * camera->aspect);
    }

    // The shake may push the view past the limits by its own amplitude. A level narrower than
    // the view keeps the view's left edge on MinX.
    const float jitter = std::fabs(RandomVector.x);
    const float low = MinX - jitter + frustumWidth / 2;
    const float high = jitter + MaxX - frustumWidth / 2;
    // The outer max lets low win: without shake, limits 0 and 500 and a view 800 wide give low 400
    // and high 100, so x is 400.
    p.x = std::max(low, std::min(p.x, high));
    transform().setPosition(p);

    LeftBoard = p.x - frustumWidth / 2;
    RightBoard = p.x + frustumWidth / 2;

    if (ShakeTime > 0) {
        // Rolls on even counts, so an offset lasts two frames; from 10 it rolls at 10, 8, 6, 4 and
        // 2.
        if (std::fmod(ShakeTime, 2.0f) == 0) RandomVector = UniScrs::RandomVector3(world().random(), _PowerShake);
        ShakeTime -= 1;
    } else {
        RandomVector = {};
    }
}

void CameraMove::Register(engine::Registry& r) {
    r.Add<CameraMove>("CameraMove")
        .field("Hero", &CameraMove::Hero)
        .field("Hero2", &CameraMove::Hero2)
        .field("MinX", &CameraMove::MinX)
        .field("MaxX", &CameraMove::MaxX)
        .field("ShakeTime", &CameraMove::ShakeTime)
        .field("MaxShakeTime", &CameraMove::MaxShakeTime)
        .field("_PowerShake", &CameraMove::_PowerShake)
        .field("RandomVector", &CameraMove::RandomVector)
        .field("frustumHeight", &CameraMove::frustumHeight)
        .field("frustumWidth", &CameraMove::frustumWidth)
        .field("LayerZ", &CameraMove::LayerZ)
        .field("distance", &CameraMove::distance)
        .field("LeftBoard", &CameraMove::LeftBoard)
        .field("RightBoard", &CameraMove::RightBoard)
        .field("HeroesCount", &CameraMove::HeroesCount)
        .field("HeroesPosition", &CameraMove::HeroesPosition)
        .method("CheckHero2", &CameraMove::CheckHero2);
}

}  // namespace holdout
