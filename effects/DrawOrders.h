#pragma once

#include <cstdint>

namespace engine {
class GameObject;
}

namespace holdout {

/// The draw order of an object's picture: that of its skeleton, or of its own renderer (sprite, particles, world
/// text) when it is not drawn by a skeleton.
class DrawOrders {
public:
    /// 0 when the object has no such picture.
    static std::int32_t OrderOf(const engine::GameObject& o, bool skeleton);
    /// Does nothing when the object has no such picture.
    static void SetOrderOf(engine::GameObject& o, bool skeleton, std::int32_t order);
    /// offset − y, y truncated toward zero (kept inside the int32 range; not a number counts as 0).
    static std::int32_t FromHeight(std::int32_t offset, float y);
};

}  // namespace holdout
