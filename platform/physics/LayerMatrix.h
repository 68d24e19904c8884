#pragma once

#include "platform/engine/LayerTable.h"

#include <array>
#include <cstdint>
#include <string>

namespace physics {

/// Which object layers meet: trigger contacts, collisions between bodies and nothing else
/// depend on it (queries filter by their own layer mask).
///
/// Read from the "collisions" entry of data/layers.json: {"LayerA": ["LayerB", ...], ...}.
/// The relation is symmetric: a pair meets when either layer lists the other, and two layers
/// that have no entry of their own meet each other. A layer with an entry therefore meets only
/// what it lists and whoever lists it. Without a "collisions" entry every pair meets.
class LayerMatrix {
public:
    /// Every pair meets.
    LayerMatrix();

    /// Reads the "collisions" entry of a layer file; throws engine::DataError naming `file`
    /// and the place when it is wrong (unknown layer names included).
    static LayerMatrix FromJson(const std::string& text, const std::string& file, const engine::LayerTable& layers);

    /// Whether objects on layers `a` and `b` meet; layers outside 0..31 meet nothing.
    bool Meet(int a, int b) const;
    /// The layers that meet `layer`, one bit each.
    std::uint32_t MaskOf(int layer) const;
    void Set(int a, int b, bool meet);

private:
    std::array<std::uint32_t, engine::LayerTable::kMaxLayers> rows_;
};

}  // namespace physics
