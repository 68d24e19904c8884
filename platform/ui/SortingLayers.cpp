/*
 * Keeps the layer names in back-to-front order, so a name's index is its draw position. The
 * constructor checks the names themselves, while the JSON reader checks only the shape of the data
 * and then hands the names over. Either way the list is never empty after construction.
 */
#include "platform/ui/SortingLayers.h"

#include "platform/engine/DataError.h"
#include "platform/engine/DataFiles.h"
#include "platform/engine/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace ui {

SortingLayers::SortingLayers(std::vector<std::string> names) : names_(std::move(names)) {
    if (names_.empty()) throw std::invalid_argument("there must be at least one sorting layer");
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i].empty()) throw std::invalid_argument("sorting layer " + std::to_string(i) + " has no name");
        // Searches only the names before this one, so a name does not find itself. Names are
        // compared exactly, so case counts.
        if (std::find(names_.begin(), names_.begin() + static_cast<std::ptrdiff_t>(i), names_[i]) !=
            names_.begin() + static_cast<std::ptrdiff_t>(i)) {
            throw std::invalid_argument("sorting layer '" + names_[i] + "' is named twice");
        }
    }
}

SortingLayers SortingLayers::FromJson(const std::string& text, const std::string& file) {
    nlohmann::json j = engine::JsonText::ParseData(text, file);
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
        throw engine::DataError(file, "/layers", "expected a list of layer names");
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < j["layers"].size(); ++i) {
        if (!j["layers"][i].is_string()) throw engine::DataError(file, "/layers/" + std::to_string(i), "expected a name");
        names.push_back(j["layers"][i].get<std::string>());
    }
    // Bad names found by the constructor are thrown again as a data error, so the message tells
    // which file holds them.
    try {
        return SortingLayers(std::move(names));
    } catch (const std::invalid_argument& e) {
        throw engine::DataError(file, "/layers", e.what());
    }
}

SortingLayers SortingLayers::Load(const engine::DataFiles& files) {
    const std::string file = "sorting_layers.json";
    // Only an absent file falls back to the default; one that is there but malformed throws.
    if (auto text = files.Read(file)) return FromJson(*text, file);
    return SortingLayers();
}

std::optional<int> SortingLayers::Find(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

int SortingLayers::IndexOf(std::string_view name) const {
    if (auto i = Find(name)) return *i;
    // With Back, Default, Front, the name Front gives 2 and an unknown Fog gives 1. Without a
    // Default the answer is 0, a valid index because the list has at least one name.
    return Find("Default").value_or(0);
}

}  // namespace ui
