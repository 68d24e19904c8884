#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The names of the object layers (at most 32). Layer 0 is "Default".
class LayerTable {
public:
    LayerTable() : names_{"Default"} {}
    explicit LayerTable(std::vector<std::string> names);

    /// Reads {"layers": ["Default", ...]}; throws DataError naming `file` when it is wrong.
    static LayerTable FromJson(const std::string& text, const std::string& file);

    std::optional<int> Index(std::string_view name) const;
    const std::string& Name(int index) const;
    int count() const { return static_cast<int>(names_.size()); }
    /// A mask of the named layers; unknown names add nothing.
    std::uint32_t Mask(const std::vector<std::string>& names) const;

    static constexpr int kMaxLayers = 32;

private:
    std::vector<std::string> names_;
};

}  // namespace engine
