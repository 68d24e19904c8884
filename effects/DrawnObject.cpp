/*
 * Builds a queued decal, taking over the picture pointer; ColumnsLeft stays 0 until the painter
 * sets it.
 */
#include "effects/DrawnObject.h"

#include <utility>

namespace holdout {

DrawnObject::DrawnObject(std::shared_ptr<const ui::Sprite> texture, engine::Vector3 position, bool isdel)
    : TextureToDraw(std::move(texture)), PositionToDraw(position), isDelete(isdel) {}

void DrawnObject::SetDelete(bool isdel) { isDelete = isdel; }

}  // namespace holdout
