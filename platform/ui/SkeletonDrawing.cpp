/*
 * Turns skeleton meshes into draw items and offers this to the draw list through the world's
 * adapter service. Install finds or creates that service and adds an adapter for each of two
 * component classes, and both adapters end in AppendMesh. Installing again only replaces the two
 * adapters.
 */
#include "platform/ui/SkeletonDrawing.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/RendererAdapters.h"
#include "platform/ui/Sprite.h"

#include <memory>

namespace ui {

namespace {

/// One draw item per run of triangles that share a sprite.
void AppendMesh(const skeleton::SkeletonComponent& c, const Affine2& toSpace, std::vector<DrawItem>& out) {
    const skeleton::SkeletonMesh* mesh = c.drawnMesh();
    if (mesh == nullptr) return;
    // Mesh points go first through the component's transform into the world, then into the list's
    // space. The order of the product matters, and it is made once for all pieces.
    const Affine2 m = toSpace * Affine2::Of(c.transform());
    const auto vertices = mesh->vertices();
    for (const auto& piece : mesh->pieces()) {
        DrawItem item;
        std::shared_ptr<const Sprite> sprite;
        if (!piece.sprite.empty()) {
            sprite = c.world().assets().Get<Sprite>(std::string(piece.sprite));
            // A sprite that is not found or has no pixels leaves the texture unset; the piece is
            // still added, with its vertex colours but without texture coordinates.
            if (sprite && sprite->hasPixels()) item.texture = sprite;
        }
        item.vertices.reserve(static_cast<std::size_t>(piece.vertexCount));
        for (int i = piece.firstVertex; i < piece.firstVertex + piece.vertexCount; ++i) {
            const auto& v = vertices[static_cast<std::size_t>(i)];
            const engine::Vector2 p = m.Apply({v.x, v.y});
            DrawItem::Vertex dv;
            dv.x = p.x;
            dv.y = p.y;
            dv.color = engine::Color(v.color.r, v.color.g, v.color.b, v.color.a);
            if (item.texture) {
                // The mesh gives u and v in pixels of the sprite, so u = 64 on a sprite 256 wide
                // becomes 0.25.
                dv.u = v.u / static_cast<float>(item.texture->width());
                dv.v = v.v / static_cast<float>(item.texture->height());
            }
            item.vertices.push_back(dv);
        }
        item.flash = c.flash;
        if (!item.vertices.empty()) out.push_back(std::move(item));
    }
}

}  // namespace

void SkeletonDrawing::Install(engine::World& world) {
    auto* adapters = world.service<RendererAdapters>();
    if (adapters == nullptr) {
        auto made = std::make_shared<RendererAdapters>();
        // This pointer is used after made has gone out of scope, so it relies on the world holding
        // its own share of the service.
        adapters = made.get();
        world.SetService(made);
    }
    adapters->Add<skeleton::SkeletonAnimation>(
        [](const skeleton::SkeletonAnimation& c) { return RendererAdapters::Sorting{c.sortingLayerName, c.sortingOrder}; },
        [](const skeleton::SkeletonAnimation& c, const Affine2& m, std::vector<DrawItem>& out) { AppendMesh(c, m, out); });
    // Portraits give the default layer and order, since their place comes from the canvas
    // hierarchy.
    adapters->Add<skeleton::SkeletonGraphic>(
        [](const skeleton::SkeletonGraphic&) { return RendererAdapters::Sorting{}; },
        [](const skeleton::SkeletonGraphic& c, const Affine2& m, std::vector<DrawItem>& out) { AppendMesh(c, m, out); });
}

}  // namespace ui
