/*
 * Releases bursts of particles and moves, ages and draws them. Each frame Update passes the
 * clock's time to Simulate, which releases a due burst, moves all particles, drops the expired
 * ones and only then advances the emission time. Play and Stop just set the emission state, so the
 * burst itself waits for the next Simulate. Drawing reads the particle list without changing it.
 */
#include "platform/ui/ParticleSystem.h"

#include "platform/engine/EffectsHold.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>

namespace ui {

void ParticleSystem::Register(engine::Registry& r) {
    auto b = r.Add<ParticleSystem>("ParticleSystem");
    b.field("burstCount", &ParticleSystem::burstCount)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("direction", &ParticleSystem::direction)
        .field("spread", &ParticleSystem::spread)
        .field("color", &ParticleSystem::color)
        .field("fadeOut", &ParticleSystem::fadeOut)
        .field("size", &ParticleSystem::size)
        .field("gravity", &ParticleSystem::gravity)
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .method("Play", &ParticleSystem::Play)
        .method("Stop", &ParticleSystem::Stop)
        .keepsRoomOnReuse();  // a splash made again keeps its particle buffer
    DescribeSorting(b);
}

// Resetting cycles_ to 0 makes a burst due at the next Simulate, even when the system was already
// emitting.
void ParticleSystem::Play() {
    emitting_ = true;
    time_ = 0;
    cycles_ = 0;
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    // Held, the particles stay where they are and nothing is released.
    if (engine::EffectsHold::IsHeld(world())) return;
    Simulate(world().clock().deltaTime());
}

void ParticleSystem::Emit() {
    const int count = std::clamp(burstCount, 0, kMaxBurst);
    const engine::Vector3 origin = transform().position();
    engine::Random& random = world().random();
    // The whole burst at once: one allocation for a new system, not one per doubling.
    particles_.reserve(std::min(particles_.size() + static_cast<std::size_t>(count), static_cast<std::size_t>(kMaxParticles)));
    for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
        // Centres the cone on direction: 90 with a spread of 60 gives angles from 60 to 120
        // degrees.
        const float degrees = direction + spread * (random.Range(0.0f, 1.0f) - 0.5f);
        const float rad = degrees * 0.017453292f;
        particles_.push_back({{origin.x, origin.y}, {std::cos(rad) * speed, std::sin(rad) * speed}, 0,
                              std::max(lifetime, 0.0f)});
    }
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN, like a negative step, counts as 0.
    if (!(seconds >= 0)) seconds = 0;
    if (emitting_) {
        // One burst per cycle that has begun; a cycle of no length is a single burst.
        const bool cycleDue = cycles_ == 0 || (loop && duration > 0 && time_ >= static_cast<float>(cycles_) * duration);
        if (cycleDue) {
            Emit();
            ++cycles_;
        }
    }
    // A burst released above moves and ages in this same step. Velocity changes before position:
    // from rest, gravity 10 over 0.5 seconds gives a speed of -5 and a move of -2.5.
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity.y -= gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // With a lifetime of 0, particles go in the very call that released them, even when the step
    // is 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        time_ += seconds;
        if (!loop && time_ >= duration) emitting_ = false;
        // A loop without a positive duration has no next cycle to wait for, so it ends after its
        // single burst; left emitting, IsAlive would stay true.
        if (loop && !(duration > 0)) emitting_ = false;
    }
}

void ParticleSystem::AppendDrawItems(const Affine2& toSpace, std::vector<DrawItem>& out) const {
    if (particles_.empty()) return;
    DrawItem item;
    item.vertices.reserve(particles_.size() * 6);
    const float half = size * 0.5f;
    for (const Particle& p : particles_) {
        engine::Color c = color;
        // The lifetime check avoids dividing by zero. At age 0.5 of 2 seconds the alpha is
        // multiplied by 0.75.
        if (fadeOut && p.lifetime > 0) c.a *= std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f);
        auto at = [&](float dx, float dy) {
            const engine::Vector2 q = toSpace.Apply({p.position.x + dx, p.position.y + dy});
            return DrawItem::Vertex{q.x, q.y, c, 0, 0};
        };
        // Two triangles share the diagonal from ll to ur, hence the six vertices reserved per
        // particle.
        const DrawItem::Vertex ll = at(-half, -half), lr = at(half, -half), ur = at(half, half), ul = at(-half, half);
        item.vertices.insert(item.vertices.end(), {ll, lr, ur, ll, ur, ul});
    }
    out.push_back(std::move(item));
}

}  // namespace ui
