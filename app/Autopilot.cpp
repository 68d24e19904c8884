#include "app/Autopilot.h"

#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputFrame.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace holdout {

namespace {

float Clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

}  // namespace

void Autopilot::Write(input::InputFrame& out, std::int64_t frame) {
    const auto zombies = world_.FindGameObjectsWithTag("Zombies");
    for (int n = 1; n <= players_; ++n) {
        const std::string suffix = std::to_string(n);
        out.HoldButton("Fire" + suffix);
        if (frame % kBuildRetryFrames == 0 && world_.Find("Build" + suffix + "Bt") != nullptr) {
            out.TapButton("AcceptBuild" + suffix);
        }
        engine::GameObject* hero = GeneralScr::HeroOf(world_, n);
        if (hero == nullptr) continue;
        const engine::Vector3 at = hero->transform().position();

        // The zombie nearest to the defended spot is the most urgent one.
        const engine::GameObject* target = nullptr;
        float best = 0;
        for (const engine::GameObject* z : zombies) {
            const engine::Vector3 p = z->transform().position();
            const float d = std::fabs(p.x - kHomeX) + 0.5f * std::fabs(p.y - at.y);
            if (target == nullptr || d < best) {
                target = z;
                best = d;
            }
        }

        // Players spread out along the line, so they do not stand in each other's way.
        const float homeX = kHomeX + (n - 1) * 40.0f;
        float x = Clamp1((homeX - at.x) / 40.0f);
        float y = 0;
        if (target != nullptr) {
            const engine::Vector3 p = target->transform().position();
            y = Clamp1((p.y - at.y) / 25.0f);
            const float side = p.x >= at.x ? 1.0f : -1.0f;
            if (facing_[n] != side) {
                x = side * 0.3f;  // a short push turns the hero round
            } else if (x * side < 0 && std::fabs(at.x - homeX) < kLeash) {
                x = 0;  // going home would turn the back on it: hold the line instead
            }
        }
        if (std::fabs(x) > 0.05f) facing_[n] = x > 0 ? 1.0f : -1.0f;
        out.AddAxis("Horizontal" + suffix, x);
        out.AddAxis("Vertical" + suffix, y);
    }
}

}  // namespace holdout
