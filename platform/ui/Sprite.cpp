/*
 * Builds sprites either from RGBA pixels or from coloured shapes cut into triangles, and can turn
 * an existing sprite into a blank picture in place. Each route runs Check before it changes or
 * creates a sprite. The factories hand a sprite out only once it is complete, so a failure on the
 * way throws and leaves nothing half made.
 */
#include "platform/ui/Sprite.h"

#include "platform/skeleton/PolygonTriangulator.h"

#include <cmath>
#include <stdexcept>

namespace ui {

void Sprite::Check(int width, int height, float pixelsPerUnit, engine::Vector2 pivot) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        throw std::invalid_argument("sprite size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is outside 1 .. " + std::to_string(kMaxSide));
    }
    // Written as a negated comparison so that NaN fails too; infinity passes it and needs the
    // second test.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
        throw std::invalid_argument("pixels per unit must be a positive number");
    }
    if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) throw std::invalid_argument("pivot is not a number");
}

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
                                           engine::Vector2 pivot, float pixelsPerUnit) {
    Check(width, height, pixelsPerUnit, pivot);
    // The sides are widened before multiplying, so the product is not computed in int. Four bytes
    // per pixel make 24 bytes for 2 by 3.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected) {
        throw std::invalid_argument("sprite '" + name + "' has " + std::to_string(rgba.size()) + " bytes of pixels, " +
                                    std::to_string(expected) + " expected");
    }
    std::shared_ptr<Sprite> s(new Sprite());
    s->name_ = std::move(name);
    s->width_ = width;
    s->height_ = height;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->pixels_ = std::move(rgba);
    return s;
}

// Check comes first, so a bad size throws with the old picture untouched. All bytes become zero,
// which is fully transparent, and the triangles go, so no old shapes remain. MarkChanged comes
// last, when the new state is complete.
void Sprite::Repaint(std::string_view name, int width, int height) {
    Check(width, height, 1, {0.5f, 0.5f});
    name_.assign(name);
    width_ = width;
    height_ = height;
    pivot_ = {0.5f, 0.5f};
    pixelsPerUnit_ = 1;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    triangles_.clear();
    MarkChanged();
}

std::shared_ptr<Sprite> Sprite::FromShapes(std::string name, int width, int height, const std::vector<Shape>& shapes,
                                           engine::Vector2 pivot, float pixelsPerUnit) {
    Check(width, height, pixelsPerUnit, pivot);
    std::shared_ptr<Sprite> s(new Sprite());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Shape& shape = shapes[i];
        std::vector<skeleton::Point> corners;
        corners.reserve(shape.points.size());
        for (const engine::Vector2& p : shape.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                throw std::invalid_argument("shape " + std::to_string(i) + " has a corner that is not a number");
            }
            corners.push_back({p.x, p.y});
        }
        // The result holds indices into corners, three for each triangle. An empty result is
        // reported with the shape's index, so the bad entry can be found in the data.
        auto indices = skeleton::PolygonTriangulator::Triangulate(corners);
        if (!indices) {
            throw std::invalid_argument("shape " + std::to_string(i) +
                                        " cannot be cut into triangles (fewer than 3 corners, too many, crossing "
                                        "edges or no area)");
        }
        // Indices are expanded into a flat list of corners, each carrying the shape's colour: a
        // square cut into two triangles adds six entries. Shapes are appended in the order given,
        // so later ones follow earlier ones in the list.
        for (std::uint16_t k : *indices) s->triangles_.push_back({corners[k].x, corners[k].y, shape.color});
    }
    s->name_ = std::move(name);
    s->width_ = width;
    s->height_ = height;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    return s;
}

}  // namespace ui
