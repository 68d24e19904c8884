#include "app/ReplayPlayer.h"

#include "app/WorldHash.h"
#include "platform/engine/World.h"
#include "platform/input/InputFrame.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

#include <stdexcept>

namespace holdout {

ReplayPlayer::ReplayPlayer(engine::World& world, Replay replay)
    : world_(world), replay_(std::move(replay)), total_(replay_.frameCount()), time_(replay_.startTime) {}

std::shared_ptr<ReplayPlayer> ReplayPlayer::Install(engine::World& world, Replay replay) {
    std::shared_ptr<ReplayPlayer> player(new ReplayPlayer(world, std::move(replay)));
    auto* input = world.service<input::InputSystem>();
    if (input == nullptr) throw std::logic_error("a replay player needs the input system");
    input->SetOverride(player);
    if (auto* events = world.service<ui::EventSystem>()) events->SetMuted(true);
    // Before the input system, so the interface has this frame's pointer calls when the controls are read.
    world.AddSystemFirst(player);
    return player;
}

float ReplayPlayer::nextFrameTime() const {
    if (timeRun_ < replay_.frameTimes.size()) return replay_.frameTimes[timeRun_].value;
    return replay_.frameTimes.empty() ? 1.0f / static_cast<float>(replay_.frameRate) : replay_.frameTimes.back().value;
}

void ReplayPlayer::SceneUnloading(engine::World& world) {
    if (!started_) {
        // The level begins where the recording's did: the random source, and the clock (with the calls
        // already pending keeping the time they had left).
        if (world.loadingSceneName() == replay_.scene) {
            world.random().Restore(replay_.random);
            world.RestoreClock(replay_.startTime, replay_.startFrame);
        }
    } else if (leaving_) {
        leaving_();
    }
}

void ReplayPlayer::SceneLoaded(engine::World& world) {
    if (!started_ && world.activeSceneName() == replay_.scene) started_ = true;
}

void ReplayPlayer::PollInput(engine::World& world) {
    if (!started_ || done() || inputRun_ >= replay_.inputs.size()) return;
    auto* events = world.service<ui::EventSystem>();
    if (events == nullptr) return;
    // In pixels of this screen, should the window playing it differ from the recorded one.
    const engine::Vector2 screen = ui::Screen::SizeOf(world);
    const float sx = screen.x / static_cast<float>(replay_.screenWidth);
    const float sy = screen.y / static_cast<float>(replay_.screenHeight);
    for (auto call : replay_.inputs[inputRun_].value.pointer) {
        call.screen = {call.screen.x * sx, call.screen.y * sy};
        events->Apply(call);
    }
}

void ReplayPlayer::Write(input::InputFrame& out, std::int64_t) {
    if (!started_ || done()) return;
    if (check_ < replay_.checks.size() && replay_.checks[check_].frame == played_) {
        if (checking_ && HashWorld(world_) != replay_.checks[check_].hash) {
            divergedAt_ = played_;
            return;
        }
        ++check_;
    }
    const ReplayInput& in = replay_.inputs[inputRun_].value;
    for (const auto& [name, value] : in.axes) out.AddAxis(name, value);
    for (const auto& b : in.heldButtons) out.HoldButton(b);
    for (const auto& b : in.tappedButtons) out.TapButton(b);
    for (input::Key k : in.heldKeys) out.HoldKey(k);
    for (input::Key k : in.tappedKeys) out.TapKey(k);
    for (input::Scancode code : in.pressedScancodes) out.PressScancode(code);
    // This frame's time was taken by the clock at its start.
    time_ += world_.clock().deltaTime();
    ++played_;
    if (++inputUsed_ == replay_.inputs[inputRun_].count) {
        ++inputRun_;
        inputUsed_ = 0;
    }
    if (++timeUsed_ == replay_.frameTimes[timeRun_].count) {
        ++timeRun_;
        timeUsed_ = 0;
    }
}

}  // namespace holdout
