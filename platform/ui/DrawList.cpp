/*
 * Builds one frame's drawing data from the world. One walk over the objects in creation order
 * collects world items, while screen canvases are set aside; then the world items are sorted and
 * each screen canvas becomes its own pass. AppendComponent turns a component into items, and Stamp
 * afterwards gives the new items their sorting place. Canvases are laid out during the walk,
 * before their items are read, so building may move elements.
 */
#include "platform/ui/DrawList.h"

#include "platform/engine/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/RendererAdapters.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SortingLayers.h"

#include <algorithm>

namespace ui {

namespace {

/// Appends what one component draws; false when it draws nothing of its kind.
bool AppendComponent(const engine::Component& c, const RendererAdapters* adapters, const Affine2& toSpace,
                     std::vector<DrawItem>& out, RendererAdapters::Sorting* sorting) {
    // The built-in kinds are tried before the adapters. A Graphic leaves the sorting alone, since
    // its canvas decides its place.
    if (const auto* g = dynamic_cast<const Graphic*>(&c)) {
        g->AppendDrawItems(toSpace, out);
        return true;
    }
    if (const auto* r = dynamic_cast<const Renderer*>(&c)) {
        if (sorting != nullptr) *sorting = {r->sortingLayerName, r->sortingOrder};
        r->AppendDrawItems(toSpace, out);
        return true;
    }
    // The adapters service is optional; without it, a component of another kind draws nothing.
    if (const RendererAdapters::Adapter* a = adapters != nullptr ? adapters->Find(c) : nullptr) {
        if (sorting != nullptr) *sorting = a->sorting(c);
        a->append(c, toSpace, out);
        return true;
    }
    return false;
}

/// A canvas's items in its hierarchy order.
std::vector<DrawItem> CanvasItems(const Canvas& canvas, const RendererAdapters* adapters, const Affine2& toSpace) {
    std::vector<DrawItem> items;
    for (const engine::GameObject* o : canvas.DrawOrder()) {
        for (const auto& c : o->components()) {
            if (!c->destroyed() && c->enabled()) AppendComponent(*c, adapters, toSpace, items, nullptr);
        }
    }
    return items;
}

// Touches just the items from index `from` on, so callers note the list's size before they append.
void Stamp(std::vector<DrawItem>& items, std::size_t from, int layer, int order) {
    for (std::size_t i = from; i < items.size(); ++i) {
        items[i].layer = layer;
        items[i].order = order;
    }
}

}  // namespace

engine::Vector2 DrawList::View::ToScreen(engine::Vector2 p, engine::Vector2 screen) const {
    if (!(rect.width() > 0 && rect.height() > 0)) return screen * 0.5f;
    return {(p.x - rect.min.x) / rect.width() * screen.x, (rect.max.y - p.y) / rect.height() * screen.y};
}

float DrawList::View::PixelsPerUnit(engine::Vector2 screen) const {
    // A 720 pixel high window over a view 10 units high gives 72 pixels per unit; a view without
    // height gives 0.
    return rect.height() > 0 ? screen.y / rect.height() : 0.0f;
}

engine::Vector2 DrawList::CanvasPass::ToScreen(engine::Vector2 p, engine::Vector2 screen) const {
    return {screen.x * 0.5f + p.x * scaleFactor, screen.y * 0.5f - p.y * scaleFactor};
}

DrawList DrawList::Build(engine::World& world) {
    DrawList out;
    out.screenSize = Screen::SizeOf(world);
    // Stands in when the world has no SortingLayers service. It must live as long as this
    // function, because `layers` may point to it.
    const SortingLayers fallback;
    const SortingLayers* layers = world.service<SortingLayers>();
    if (layers == nullptr) layers = &fallback;
    const RendererAdapters* adapters = world.service<RendererAdapters>();
    if (const Camera* cam = Camera::Main(world)) out.view = View{cam->ViewRect(), cam->backgroundColor};

    std::vector<Canvas*> screens;
    for (engine::GameObject* o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        if (Canvas* root = Canvas::RootOf(*o)) {
            // Drawn with its canvas, when the walk reaches the canvas's own object.
            if (&root->gameObject() != o || !root->enabled()) continue;
            root->Layout();
            if (!root->worldSpace) {
                screens.push_back(root);
                continue;
            }
            const std::size_t from = out.world.size();
            // The identity transform keeps a world canvas's items in world units.
            auto items = CanvasItems(*root, adapters, Affine2{});
            out.world.insert(out.world.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
            // One layer and order for the whole canvas: with equal keys, the stable sort below
            // keeps its items together and in hierarchy order.
            Stamp(out.world, from, layers->IndexOf(root->sortingLayerName), root->sortingOrder);
            continue;
        }
        for (const auto& c : o->components()) {
            // This object has no canvas on or above it, and a Graphic is drawn only as part of
            // one.
            if (c->destroyed() || !c->enabled() || dynamic_cast<const Graphic*>(c.get()) != nullptr) continue;
            const std::size_t from = out.world.size();
            RendererAdapters::Sorting sorting;
            if (AppendComponent(*c, adapters, Affine2{}, out.world, &sorting)) {
                Stamp(out.world, from, layers->IndexOf(sorting.layerName), sorting.order);
            }
        }
    }
    // Must be stable: items with equal layer and order keep the order of the walk, which is
    // creation order.
    std::stable_sort(out.world.begin(), out.world.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });

    std::stable_sort(screens.begin(), screens.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* c : screens) {
        // Screen canvas items are wanted in canvas units, so world coordinates go through the
        // inverse of the canvas's placement. Without an inverse the canvas gets no pass.
        auto toCanvas = c->WorldToCanvas();
        if (!toCanvas) continue;
        out.overlays.push_back({c->ScaleFactor(out.screenSize), c->Size(out.screenSize), CanvasItems(*c, adapters, *toCanvas)});
    }
    return out;
}

}  // namespace ui
