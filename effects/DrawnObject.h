#pragma once

#include "platform/engine/Vector3.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <memory>

namespace holdout {

/// One decal waiting in the ground painter's queue (a value: copied, not shared).
struct DrawnObject {
    /// The decal picture, drawn at its own pixel size.
    std::shared_ptr<const ui::Sprite> TextureToDraw;
    /// The decal's centre in world units.
    engine::Vector3 PositionToDraw;
    /// Drawn into at least one tile.
    bool isDelete = false;
    /// Column frames still to come before the decal leaves the queue: every column is visited once while it
    /// waits, so it is painted once into each column it covers, whichever column was next when it came.
    std::int32_t ColumnsLeft = 0;

    DrawnObject(std::shared_ptr<const ui::Sprite> texture, engine::Vector3 position, bool isdel);
    void SetDelete(bool isdel);
};

}  // namespace holdout
