/*
 * Exposes the group number to the registry as a field.
 */
#include "menus/object_index_scr.h"

namespace holdout {

void object_index_scr::Register(engine::Registry& r) {
    r.Add<object_index_scr>("object_index_scr").field("index", &object_index_scr::index);
}

}  // namespace holdout
