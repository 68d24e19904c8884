#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DataFiles;
}

namespace ui {

/// The draw layers of the world, back to front: renderers draw by layer, then by their order inside it.
class SortingLayers {
public:
    SortingLayers() : names_{"Default"} {}
    /// Throws std::invalid_argument for an empty list, an empty name or a name given twice.
    explicit SortingLayers(std::vector<std::string> names);

    /// Reads {"layers": ["Background", "Default", ...]}; throws engine::DataError naming `file`.
    static SortingLayers FromJson(const std::string& text, const std::string& file);
    /// The data's "sorting_layers.json", or just "Default" when there is none.
    static SortingLayers Load(const engine::DataFiles& files);

    /// The layer's place from the back, nullopt for an unknown name.
    std::optional<int> Find(std::string_view name) const;
    /// The place a renderer of that layer draws at: unknown names draw with "Default" (the first layer when
    /// there is no "Default").
    int IndexOf(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
};

}  // namespace ui
