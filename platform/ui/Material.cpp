/*
 * Keeps integer properties in a plain list searched from the front, and derives the tint from one
 * of them on each call, so a SetInt shows in the next Tint.
 */
#include "platform/ui/Material.h"

#include <algorithm>

namespace ui {

void Material::IntProperty::Describe(engine::RecordBuilder<IntProperty>& b) {
    b.field("name", &IntProperty::name).field("value", &IntProperty::value);
}

void Material::Describe(engine::RecordBuilder<Material>& b) {
    b.field("name", &Material::name)
        .field("ints", &Material::ints)
        .field("tintProperty", &Material::tintProperty)
        .field("tints", &Material::tints);
}

// Overwrites the first entry of that name or appends one, so setting a property twice adds no
// duplicate.
void Material::SetInt(std::string_view property, std::int32_t value) {
    auto it = std::find_if(ints.begin(), ints.end(), [&](const IntProperty& p) { return p.name == property; });
    if (it != ints.end()) {
        it->value = value;
    } else {
        ints.push_back({std::string(property), value});
    }
}

std::int32_t Material::GetInt(std::string_view property) const {
    auto it = std::find_if(ints.begin(), ints.end(), [&](const IntProperty& p) { return p.name == property; });
    return it != ints.end() ? it->value : 0;
}

bool Material::HasInt(std::string_view property) const {
    return std::any_of(ints.begin(), ints.end(), [&](const IntProperty& p) { return p.name == property; });
}

engine::Color Material::Tint() const {
    if (tintProperty.empty()) return engine::Color::white();
    // A property never set reads as 0 and so picks tints[0], not white. With two tints, value 1
    // picks the second, while 2 or -1 falls back to white.
    const std::int32_t k = GetInt(tintProperty);
    if (k < 0 || static_cast<std::size_t>(k) >= tints.size()) return engine::Color::white();
    return tints[static_cast<std::size_t>(k)];
}

}  // namespace ui
