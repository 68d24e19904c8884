#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/DrawItem.h"

#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ui {

/// Lets the draw list draw components of other modules that cannot derive from Renderer or Graphic (a skeleton's
/// mesh, a skeleton portrait on a canvas): for each such class, how it sorts and what it draws. Kept as a world
/// service; the draw list asks it about every component that is neither a Renderer nor a Graphic.
class RendererAdapters {
public:
    struct Sorting {
        std::string layerName = "Default";
        int order = 0;
    };

    /// `sorting` gives the draw layer and order in the world; `append` adds the items, with `toSpace` mapping
    /// world coordinates into the list's space (see Renderer::AppendDrawItems). Replaces an earlier adapter of T.
    template <class T>
    void Add(std::function<Sorting(const T&)> sorting,
             std::function<void(const T&, const Affine2& toSpace, std::vector<DrawItem>& out)> append) {
        adapters_[std::type_index(typeid(T))] = {
            [sorting](const engine::Component& c) { return sorting(static_cast<const T&>(c)); },
            [append](const engine::Component& c, const Affine2& m, std::vector<DrawItem>& out) {
                append(static_cast<const T&>(c), m, out);
            }};
    }

    struct Adapter {
        std::function<Sorting(const engine::Component&)> sorting;
        std::function<void(const engine::Component&, const Affine2&, std::vector<DrawItem>&)> append;
    };
    /// The adapter of the component's own class, or nullptr.
    const Adapter* Find(const engine::Component& c) const {
        auto it = adapters_.find(std::type_index(typeid(c)));
        return it != adapters_.end() ? &it->second : nullptr;
    }

private:
    std::unordered_map<std::type_index, Adapter> adapters_;
};

}  // namespace ui
