/*
 * Bounds-checks lookups in the listed objects and registers the list as the field "Childs".
 */
#include "core/GetChilds.h"

namespace holdout {

engine::GameObject* GetChilds::Child(std::size_t index) const {
    return index < Childs.size() ? Childs[index].get() : nullptr;
}

void GetChilds::Register(engine::Registry& r) { r.Add<GetChilds>("GetChilds").field("Childs", &GetChilds::Childs); }

}  // namespace holdout
