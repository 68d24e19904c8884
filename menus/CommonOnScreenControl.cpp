/*
 * Registers the marker by name; it adds no fields or commands.
 */
#include "menus/CommonOnScreenControl.h"

namespace holdout {

void CommonOnScreenControl::Register(engine::Registry& r) { r.Add<CommonOnScreenControl>("CommonOnScreenControl"); }

}  // namespace holdout
