#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/FieldTraits.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

/// How a renderer's picture is shaded: a name and named integer properties that game code sets (a preview's
/// "_TypeColor" 0 or 1). A property may pick the tint: when `tintProperty` names a property whose value k is an
/// index of `tints`, the picture is multiplied by tints[k].
class Material {
public:
    struct IntProperty {
        std::string name;
        std::int32_t value = 0;
        static void Describe(engine::RecordBuilder<IntProperty>& b);
    };

    std::string name;
    std::vector<IntProperty> ints;
    std::string tintProperty;
    std::vector<engine::Color> tints;

    void SetInt(std::string_view property, std::int32_t value);
    /// 0 for a property never set.
    std::int32_t GetInt(std::string_view property) const;
    bool HasInt(std::string_view property) const;
    /// The multiplier the tint property picks now; white when it picks none.
    engine::Color Tint() const;

    static void Describe(engine::RecordBuilder<Material>& b);
};

}  // namespace ui
