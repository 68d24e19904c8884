/*
 * Keeps one 32-bit row per layer, where bit b of row a says that the two meet. FromJson() collects
 * the listed pairs first and fills in the layers without an entry afterwards, and Set() changes
 * single pairs. Each of them writes both directions, so the rows stay symmetric and a lookup needs
 * only one.
 */
#include "platform/physics/LayerMatrix.h"

#include "platform/engine/DataError.h"
#include "platform/engine/JsonText.h"

#include <nlohmann/json.hpp>

namespace physics {

namespace {

// Guards the array index and the shifts alike; a shift by a negative count or by 32 would be
// undefined.
bool InRange(int layer) { return layer >= 0 && layer < engine::LayerTable::kMaxLayers; }

}  // namespace

LayerMatrix::LayerMatrix() { rows_.fill(~0u); }

LayerMatrix LayerMatrix::FromJson(const std::string& text, const std::string& file,
                                  const engine::LayerTable& layers) {
    const nlohmann::json j = engine::JsonText::ParseData(text, file);
    LayerMatrix m;
    // A file without the entry is no error and leaves the default, in which all layers meet.
    if (!j.is_object() || !j.contains("collisions")) return m;
    const auto& table = j["collisions"];
    if (!table.is_object()) {
        throw engine::DataError(file, "/collisions", "expected an object of layer name to list of layer names");
    }

    auto index = [&](const std::string& name, const std::string& place) {
        auto i = layers.Index(name);
        if (!i) throw engine::DataError(file, place, "unknown layer '" + name + "'");
        return *i;
    };
    std::uint32_t withEntry = 0;
    std::array<std::uint32_t, engine::LayerTable::kMaxLayers> listed{};
    for (auto it = table.begin(); it != table.end(); ++it) {
        const std::string place = "/collisions/" + it.key();
        const int a = index(it.key(), place);
        if (!it.value().is_array()) throw engine::DataError(file, place, "expected a list of layer names");
        withEntry |= 1u << a;
        for (std::size_t k = 0; k < it.value().size(); ++k) {
            const auto& name = it.value()[k];
            const std::string itemPlace = place + "/" + std::to_string(k);
            if (!name.is_string()) throw engine::DataError(file, itemPlace, "expected a layer name");
            const int b = index(name.get<std::string>(), itemPlace);
            listed[static_cast<std::size_t>(a)] |= 1u << b;
            // Mirrored at once, so it does not matter which of the two layers listed the other.
            listed[static_cast<std::size_t>(b)] |= 1u << a;
        }
    }
    for (int a = 0; a < engine::LayerTable::kMaxLayers; ++a) {
        std::uint32_t row = listed[static_cast<std::size_t>(a)];
        // With layers A=0, B=1, C=2 and {"A": ["B"]}, withEntry is 1. A's row is binary 10: only
        // B. B's row is 1 | ~1: everything. C's row is ~1: all but A.
        if ((withEntry & (1u << a)) == 0) row |= ~withEntry;  // two layers without entries meet
        m.rows_[static_cast<std::size_t>(a)] = row;
    }
    return m;
}

bool LayerMatrix::Meet(int a, int b) const {
    if (!InRange(a) || !InRange(b)) return false;
    return (rows_[static_cast<std::size_t>(a)] >> b) & 1u;
}

std::uint32_t LayerMatrix::MaskOf(int layer) const {
    return InRange(layer) ? rows_[static_cast<std::size_t>(layer)] : 0u;
}

void LayerMatrix::Set(int a, int b, bool meet) {
    if (!InRange(a) || !InRange(b)) return;
    auto& ra = rows_[static_cast<std::size_t>(a)];
    auto& rb = rows_[static_cast<std::size_t>(b)];
    if (meet) {
        ra |= 1u << b;
        rb |= 1u << a;
    } else {
        ra &= ~(1u << b);
        rb &= ~(1u << a);
    }
}

}  // namespace physics
