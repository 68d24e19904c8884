/*
 * Condenses the random state and the objects outside the interface into one number. Objects are
 * fed in the order the world lists them, so a changed order changes the hash as well.
 */
#include "app/WorldHash.h"

#include "app/BitCopy.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

#include <string_view>

namespace holdout {

namespace {

/// FNV-1a, 64 bits.
class Fnv {
public:
    void Bytes(std::string_view s) {
        for (char c : s) Byte(static_cast<std::uint8_t>(c));
        // The closing zero keeps neighbouring strings apart: "ab" then "c" hashes differently from
        // "a" then "bc".
        Byte(0);
    }
    void U64(std::uint64_t v) {
        // Shifting out the lowest byte first makes the result independent of the machine's byte
        // order.
        for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Hashes exact bits with no tolerance, so even 0.0 and -0.0 differ.
    void F32(float v) { U64(BitCopy<std::uint32_t>(v)); }
    std::uint64_t value() const { return h_; }

private:
    void Byte(std::uint8_t b) { h_ = (h_ ^ b) * 0x100000001b3ULL; }
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t HashWorld(engine::World& world) {
    Fnv h;
    const engine::Random::State random = world.random().state();
    h.U64(random.state);
    h.U64(random.inc);
    for (const engine::GameObject* o : world.objects()) {
        if (o->GetComponent<ui::RectTransform>() != nullptr) continue;
        h.Bytes(o->name());
        h.U64(o->activeInHierarchy() ? 1 : 0);
        const engine::Transform& t = o->transform();
        const engine::Vector3 p = t.position();
        h.F32(p.x);
        h.F32(p.y);
        h.F32(t.eulerZ());
    }
    return h.value();
}

}  // namespace holdout
