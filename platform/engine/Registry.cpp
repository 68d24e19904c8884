/*
 * Looks classes up by name or C++ type; null means not registered, and found pointers stay valid
 * as more are added.
 */
#include "platform/engine/Registry.h"

namespace engine {

const ClassInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it != byName_.end() ? it->second : nullptr;
}

const ClassInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it != byType_.end() ? it->second : nullptr;
}

}  // namespace engine
