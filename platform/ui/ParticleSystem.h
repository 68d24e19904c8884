#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Renderer.h"

#include <cstdint>
#include <vector>

namespace ui {

/// A simple emitter on the game clock: at the start of each cycle of `duration` seconds it releases
/// `burstCount` particles from its object's position, in directions spread around `direction`; particles fly at
/// `speed`, fall with `gravity` and live `lifetime` seconds, fading out if asked. A looping system starts a new
/// cycle after each one; otherwise it stops emitting after one cycle and is alive until its last particle dies.
/// Particles live in world coordinates (they stay where they were released when the object moves).
class ParticleSystem : public Renderer {
public:
    struct Particle {
        engine::Vector2 position;
        engine::Vector2 velocity;
        float age = 0;
        float lifetime = 1;
    };

    std::int32_t burstCount = 10;
    /// Seconds a particle lives.
    float lifetime = 1;
    /// World units per second.
    float speed = 100;
    /// Degrees, anticlockwise from +x.
    float direction = 90;
    /// Width of the cone of directions in degrees (360: all round).
    float spread = 360;
    engine::Color color;
    bool fadeOut = true;
    /// Side of a particle's square in world units.
    float size = 8;
    /// World units per second², pulling down.
    float gravity = 0;
    /// Seconds of one emission cycle.
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;

    /// Starts emitting from a new cycle (particles already out stay).
    void Play();
    /// Stops emitting; the particles out live on.
    void Stop();
    /// Removes every particle.
    void Clear() { particles_.clear(); }
    /// Emitting, or particles still out.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }

    /// Advances by `seconds` (the frame does it with the clock's frame time).
    void Simulate(float seconds);

    void OnEnable() override;
    void Update() override;
    void AppendDrawItems(const Affine2& toSpace, std::vector<DrawItem>& out) const override;
    static void Register(engine::Registry& r);

    static constexpr std::int32_t kMaxBurst = 1000;
    static constexpr std::size_t kMaxParticles = 5000;

private:
    void Emit();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float time_ = 0;   // seconds into the emission
    int cycles_ = 0;   // bursts released since Play
};

}  // namespace ui
