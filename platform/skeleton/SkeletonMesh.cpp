/*
 * Flattens a posed skeleton into one triangle list, walking the slots in draw order. Each outline
 * is moved to skeleton space in scratch_, then expanded through its triangle indices into
 * vertices_, while pieces_ records which runs share a sprite.
 */
#include "platform/skeleton/SkeletonMesh.h"

#include "platform/skeleton/Skeleton.h"

#include <algorithm>
#include <limits>

namespace skeleton {

void SkeletonMesh::Build(const Skeleton& skeleton) {
    // vertices_ keeps its high-water size, so a rebuild neither allocates nor initialises what it overwrites.
    std::size_t used = 0;
    pieces_.clear();
    const Color tint = skeleton.color();
    const auto bones = skeleton.bones();
    // Starting from inverted infinities lets the first corner set all four bounds.
    constexpr float inf = std::numeric_limits<float>::infinity();
    float minX = inf, minY = inf, maxX = -inf, maxY = -inf;
    for (const Slot& slot : skeleton.slots()) {
        const Attachment* attachment = slot.attachment;
        // A list that is not whole triangles is skipped entirely, as leftover corners would shift
        // the grouping of every triangle after it.
        if (attachment == nullptr || attachment->vertices.empty() || attachment->triangles.size() % 3 != 0) {
            continue;
        }
        const Bone& bone = bones[static_cast<std::size_t>(slot.bone)];
        const Color color = slot.color * tint * attachment->color;

        const std::size_t corners = attachment->vertices.size();
        scratch_.resize(corners);
        for (std::size_t i = 0; i < corners; ++i) {
            const Point p = bone.ToWorld(attachment->vertices[i]);
            scratch_[i] = p;
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }

        const std::size_t first = used;
        used += attachment->triangles.size();
        // Grows only, so entries past used may be left from an earlier build; used_ hides them
        // from vertices(). The write pointer is taken afterwards because resizing can move the
        // buffer.
        if (vertices_.size() < used) {
            vertices_.resize(used);
        }
        Vertex* out = vertices_.data() + first;
        // Prepare only makes valid indices; a hand-made list pointing past the outline degrades to corner 0.
        const auto corner = [corners](std::uint16_t index) { return index < corners ? index : std::size_t{0}; };
        // Sprite coordinates count only when there is one per corner; otherwise they are written
        // as 0.
        if (attachment->uvs.size() == corners) {
            for (const std::uint16_t index : attachment->triangles) {
                const std::size_t i = corner(index);
                *out++ = {scratch_[i].x, scratch_[i].y, color, attachment->uvs[i].x, attachment->uvs[i].y};
            }
        } else {
            for (const std::uint16_t index : attachment->triangles) {
                const std::size_t i = corner(index);
                *out++ = {scratch_[i].x, scratch_[i].y, color, 0, 0};
            }
        }
        const int count = static_cast<int>(attachment->triangles.size());
        // Only neighbours merge, which preserves draw order: sprites A, A, B, A give three pieces,
        // not two.
        if (!pieces_.empty() && pieces_.back().sprite == attachment->sprite) {
            pieces_.back().vertexCount += count;
        } else {
            pieces_.push_back({static_cast<int>(first), count, attachment->sprite});
        }
    }
    used_ = used;
    bounds_ = used == 0 ? Bounds{} : Bounds{minX, minY, maxX, maxY, false};
}

}  // namespace skeleton
