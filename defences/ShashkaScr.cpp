/*
 * Flies a thrown stick along a parabola, then sets off its blasts through a chain of timers.
 * Update moves it each frame until StopSh sets isStop; from there Boom1, Boom2 and Boom3 each
 * schedule the next, and Boom3 either starts another row or destroys the object.
 */
#include "defences/ShashkaScr.h"

#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "toolkit/UniScrs.h"

namespace holdout {

namespace {

// Child 0 of the dynamite: its burning fuse.
constexpr int kFuseChild = 0;

}  // namespace

void ShashkaScr::Start() {
    const engine::Vector3 p = transform().position();
    StartX = p.x;
    // Y is measured down from the peak, so the start is raised by 180 x 180 / 500 = 64.8 units to
    // make the arc begin at the throw point.
    StartY = p.y + MinusY * MinusY / 500;
    Invoke("StopSh", kFlight);
}

void ShashkaScr::Update() {
    if (isStop) return;
    // A parabola through the throw point that peaks at X = MinusY and falls beyond.
    X += kStep;
    // With MinusY 180, X = 10 gives -57.8, 7 units above the throw; X = 180 gives 0, the peak; X =
    // 360 is level with the throw again.
    Y = (X - MinusY) * (X - MinusY) / -500;
    const float z = transform().position().z;
    transform().setPosition({StartX + X * (isRight ? 1.0f : -1.0f), StartY + Y, z});
}

void ShashkaScr::StopSh() {
    // The landing is timed but the steps are per frame, so the distance flown depends on the frame
    // rate.
    isStop = true;
    if (engine::Transform* fuse = transform().GetChild(kFuseChild)) fuse->gameObject().SetActive(true);
    Invoke("Boom1", kFuse);
}

void ShashkaScr::Blast(float dx) {
    if (!BoomObj) return;
    const engine::Vector3 p = transform().position();
    UniScrs::CreateObject(world(), BoomObj, {p.x + dx, p.y, p.z}, 0, false);
}

// When this returns true the blast is already scheduled again, so the caller must return at once
// or it would go off twice.
bool ShashkaScr::HeldBack(const std::string& blast) {
    const GeneralScr* general = GeneralScr::Of(world());
    if (general == nullptr || !general->LevelHeld()) return false;
    Invoke(blast, kPauseRetry);
    return true;
}

void ShashkaScr::Boom1() {
    if (HeldBack("Boom1")) return;
    Blast(-kBlastSpacing);
    Invoke("Boom2", kBlastGap);
}

void ShashkaScr::Boom2() {
    if (HeldBack("Boom2")) return;
    Blast(0);
    Invoke("Boom3", kBlastGap);
}

void ShashkaScr::Boom3() {
    if (HeldBack("Boom3")) return;
    Blast(kBlastSpacing);
    CountBooms -= 1;
    // Tested after the row, so even a CountBooms of 0 gives one row.
    if (CountBooms <= 0) {
        world().Destroy(&gameObject());
    } else {
        Invoke("Boom1", kRowGap);
    }
}

void ShashkaScr::Register(engine::Registry& r) {
    r.Add<ShashkaScr>("ShashkaScr")
        .field("Level", &ShashkaScr::Level)
        .field("isRight", &ShashkaScr::isRight)
        .field("BoomObj", &ShashkaScr::BoomObj)
        .field("X", &ShashkaScr::X)
        .field("Y", &ShashkaScr::Y)
        .field("StartX", &ShashkaScr::StartX)
        .field("StartY", &ShashkaScr::StartY)
        .field("MinusY", &ShashkaScr::MinusY)
        .field("isStop", &ShashkaScr::isStop)
        .field("CountBooms", &ShashkaScr::CountBooms)
        .method("StopSh", &ShashkaScr::StopSh)
        .method("Boom1", &ShashkaScr::Boom1)
        .method("Boom2", &ShashkaScr::Boom2)
        .method("Boom3", &ShashkaScr::Boom3);
}

}  // namespace holdout
