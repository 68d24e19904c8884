/*
 * Maps layer names to their positions in a list and back, and folds sets of names into bit masks.
 * FromJson checks the list before constructing the table, so a bad file yields a DataError
 * pointing at the entry.
 */
#include "platform/engine/LayerTable.h"

#include "platform/engine/DataError.h"
#include "platform/engine/JsonText.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace engine {

LayerTable::LayerTable(std::vector<std::string> names) : names_(std::move(names)) {
    if (names_.empty()) names_.push_back("Default");
}

LayerTable LayerTable::FromJson(const std::string& text, const std::string& file) {
    nlohmann::json j = JsonText::ParseData(text, file);
    // The order matters: indexing a non-object throws, and indexing a missing key on this mutable
    // document would insert a null.
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
        throw DataError(file, "/layers", "expected a list of layer names");
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < j["layers"].size(); ++i) {
        const auto& n = j["layers"][i];
        if (!n.is_string() || n.get<std::string>().empty()) {
            throw DataError(file, "/layers/" + std::to_string(i), "expected a layer name");
        }
        names.push_back(n.get<std::string>());
    }
    // Mask gives each layer one bit of a 32-bit value, so 31 is the last usable index.
    if (names.size() > kMaxLayers) throw DataError(file, "/layers", "more than 32 layers");
    return LayerTable(std::move(names));
}

std::optional<int> LayerTable::Index(std::string_view name) const {
    // With duplicate names the lowest index wins.
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

const std::string& LayerTable::Name(int index) const {
    // Static, so the reference returned for an index out of range stays valid after the call.
    static const std::string none;
    if (index < 0 || index >= count()) return none;
    return names_[static_cast<std::size_t>(index)];
}

std::uint32_t LayerTable::Mask(const std::vector<std::string>& names) const {
    std::uint32_t mask = 0;
    for (const auto& n : names) {
        // Names at indexes 0 and 2 give 1 | 4 = 5.
        if (auto i = Index(n)) mask |= 1u << *i;
    }
    return mask;
}

}  // namespace engine
