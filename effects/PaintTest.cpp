/*
 * Paints decals into a grid of transparent tile sprites and lets the paint fade. Start measures
 * the area and builds the tiles; until that succeeds, the drawing calls do nothing. DrawDecal
 * queues a picture, and DrawStain first reshapes one and then queues it. Update spreads the work
 * by handling one column per frame: it paints the queue into the column, fades it, and moves on to
 * the next.
 */
#include "effects/PaintTest.h"

#include "effects/StainShape.h"
#include "platform/engine/EffectsHold.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/SpriteRenderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace holdout {

namespace {

/// A world coordinate cut to a whole number of texels (toward zero), kept inside the int32 range.
std::int32_t DecalTexels(float v) {
    // Clamping would let a NaN through, and casting that to an integer is undefined. The cast
    // below cuts toward zero: -3.7 becomes -3.
    if (!std::isfinite(v)) return 0;
    constexpr float kLimit = 1.0e9f;
    return static_cast<std::int32_t>(std::clamp(v, -kLimit, kLimit));
}

}  // namespace

void PaintTest::Register(engine::Registry& r) {
    r.Add<PaintTest>("PaintTest")
        .field("SprToDraw", &PaintTest::SprToDraw)
        .field("TileX", &PaintTest::TileX)
        .field("TileY", &PaintTest::TileY)
        .field("FadeSeconds", &PaintTest::FadeSeconds);
}

engine::Color PaintTest::_AlphaBlend(const engine::Color& src, const engine::Color& dest) {
    const float keep = 1 - src.a;
    return {src.r * src.a + dest.r * keep, src.g * src.a + dest.g * keep, src.b * src.a + dest.b * keep,
            src.a * src.a + dest.a * keep};
}

void PaintTest::Start() {
    const auto* layout = gameObject().GetComponent<ui::RectTransform>();
    if (layout == nullptr) {
        spdlog::error("{}: the blood painter needs a layout rectangle for its size; nothing is painted", gameObject().name());
        return;
    }
    const engine::Vector2 size = layout->size();
    ObjectWidth = DecalTexels(size.x);
    ObjectHeight = DecalTexels(size.y);
    const engine::Vector3 at = transform().position();
    // The object's position is taken as the centre of the painting: at x 100 with a width of 400
    // the left edge is -100.
    StartX = DecalTexels(at.x) - ObjectWidth / 2;
    StartY = DecalTexels(at.y) - ObjectHeight / 2;
    ready_ = MakeTiles();
}

bool PaintTest::MakeTiles() {
    // Besides bad tile counts this catches an area narrower than its number of tiles, where the
    // division below would give tiles of size 0.
    if (TileX < 1 || TileY < 1 || ObjectWidth < TileX || ObjectHeight < TileY) {
        spdlog::error("{}: {} x {} tiles do not fit a painting of {} x {}; nothing is painted", gameObject().name(), TileX,
                      TileY, ObjectWidth, ObjectHeight);
        return false;
    }
    // Whole-number division: 1000 texels in 3 columns give 333 each, so the tiles span 999.
    TileWidth = ObjectWidth / TileX;
    TileHeight = ObjectHeight / TileY;
    // The first cast makes the whole product 64-bit. Both sides are at most 1e9, so it stays
    // within 1e18 and cannot overflow before the limit check, which comes before any pixels are
    // allocated.
    const std::int64_t texels = static_cast<std::int64_t>(TileWidth) * TileX * TileHeight * TileY;
    if (TileWidth > ui::Sprite::kMaxSide || TileHeight > ui::Sprite::kMaxSide || texels > kMaxTexels) {
        spdlog::error("{}: tiles of {} x {} ({} texels in all) are too big; nothing is painted", gameObject().name(),
                      TileWidth, TileHeight, texels);
        return false;
    }
    const auto* ground = gameObject().GetComponent<ui::SpriteRenderer>();
    // Four bytes per pixel, all zero, so a new tile shows nothing until it is painted.
    const std::vector<std::uint8_t> transparent(static_cast<std::size_t>(TileWidth) * static_cast<std::size_t>(TileHeight) * 4, 0);
    const float z = transform().position().z;
    TileMap_.assign(static_cast<std::size_t>(TileX) * static_cast<std::size_t>(TileY), nullptr);
    TileMapObjects_.assign(TileMap_.size(), nullptr);
    for (std::int32_t i = 0; i < TileX; ++i) {
        for (std::int32_t j = 0; j < TileY; ++j) {
            const std::string name = "TileObj(" + std::to_string(i) + "," + std::to_string(j) + ")";
            std::shared_ptr<ui::Sprite> tile = ui::Sprite::FromPixels(name, TileWidth, TileHeight, transparent, {0, 0}, 1);
            engine::GameObject& o = world().CreateObject(name);
            // Placed from the whole-texel corner the painting maps decals from, so a decal lands on its texel.
            o.transform().setPosition({static_cast<float>(StartX + i * TileWidth), static_cast<float>(StartY + j * TileHeight), z});
            o.transform().SetParent(&transform(), true);
            auto& renderer = o.AddComponent<ui::SpriteRenderer>();
            renderer.setSprite(tile);
            // Tiles take the layer and order of the ground's own sprite, if it has one; otherwise
            // the renderer's defaults stay.
            if (ground != nullptr) {
                renderer.sortingLayerName = ground->sortingLayerName;
                renderer.sortingOrder = ground->sortingOrder;
            }
            TileMap_[Index(i, j)] = std::move(tile);
            TileMapObjects_[Index(i, j)] = &o;
        }
    }
    DrawsList_.clear();
    painted_.assign(TileMap_.size(), false);
    paintedRows_.assign(TileMap_.size(), {});
    // Each column starts level with the clock, so no time from before the tiles existed counts as
    // fading.
    fadedTo_.assign(static_cast<std::size_t>(TileX), fadeClock_);
    return true;
}

const ui::Sprite* PaintTest::Tile(std::int32_t i, std::int32_t j) const {
    if (!ready_ || i < 0 || j < 0 || i >= TileX || j >= TileY) return nullptr;
    return TileMap_[Index(i, j)].get();
}

engine::GameObject* PaintTest::TileObject(std::int32_t i, std::int32_t j) const {
    if (!ready_ || i < 0 || j < 0 || i >= TileX || j >= TileY) return nullptr;
    return TileMapObjects_[Index(i, j)].get();
}

void PaintTest::DrawDecal(engine::Vector3 Position, std::shared_ptr<const ui::Sprite> tex) {
    if (!ready_ || !tex) return;
    const float halfW = static_cast<float>(tex->width() / 2), halfH = static_cast<float>(tex->height() / 2);
    // The comparisons are strict, so a decal that only touches the edge is dropped, as is one with
    // a NaN coordinate, for which they are false.
    const bool overlaps = Position.x + halfW > static_cast<float>(StartX) &&
                          Position.x - halfW < static_cast<float>(StartX + ObjectWidth) &&
                          Position.y - halfH < static_cast<float>(StartY + ObjectHeight) &&
                          Position.y + halfH > static_cast<float>(StartY);
    if (!overlaps) return;
    DrawnObject decal(std::move(tex), Position, false);
    // With 4 columns and column 2 next in turn, the decal is painted over the visits 2, 3, 0, 1
    // and then leaves.
    decal.ColumnsLeft = TileX;
    DrawsList_.push_back(std::move(decal));
}

void PaintTest::DrawStain(engine::Vector3 Position, const std::shared_ptr<const ui::Sprite>& tex, std::int32_t side) {
    if (!ready_ || !tex) return;
    stainShape_.Redraw(stainRandom_, side);
    // The readable pixels of a source picture are kept and found again by pointer, so repeated
    // stains from one picture call Pixels once while its entry lasts. When the list is full, the
    // entry added first goes.
    auto source = std::find_if(stainSources_.begin(), stainSources_.end(), [&](const auto& s) { return s.picture == tex; });
    if (source == stainSources_.end()) {
        if (stainSources_.size() >= kKeptSources) stainSources_.erase(stainSources_.begin());
        stainSources_.push_back({tex, StainShape::Pixels(tex)});
        source = stainSources_.end() - 1;
    }
    const std::shared_ptr<const ui::Sprite> pixels = source->pixels;
    // A kept picture that nothing holds any more (its decal left the queue, or was never queued) is painted again.
    auto free = std::find_if(stains_.begin(), stains_.end(), [](const auto& s) { return s.use_count() == 1; });
    if (free != stains_.end()) {
        stainShape_.Apply(pixels, *free);
        DrawDecal(Position, *free);
        return;
    }
    std::shared_ptr<ui::Sprite> stain = stainShape_.Apply(pixels);
    // Beyond the limit a stain is still painted but not kept for reuse; the queue is then its only
    // holder here.
    if (stains_.size() < kKeptStains) stains_.push_back(stain);
    DrawDecal(Position, std::move(stain));
}

void PaintTest::Update() {
    if (!ready_) return;
    fadeClock_ += engine::EffectsHold::DeltaTime(world());
    DrawsInTile = 0;
    if (DrawsListIndex >= TileX) DrawsListIndex = 0;
    // Decals that have seen every column go. (Leaving at the wrap instead would cut a decal queued in the
    // middle of a cycle: the columns before its arrival would never get their part.)
    std::erase_if(DrawsList_, [](const DrawnObject& d) { return d.ColumnsLeft <= 0; });
    if (!DrawsList_.empty()) {
        PaintColumn(DrawsListIndex);
        // Every waiting decal is counted down, including those that do not reach this column,
        // because the count measures visits and not paint.
        for (DrawnObject& d : DrawsList_) --d.ColumnsLeft;
    }
    // Runs even with an empty queue, and the column index moves on each frame, so old paint keeps
    // fading when nothing new arrives.
    FadeColumn(DrawsListIndex);
    ++DrawsListIndex;
}

void PaintTest::PaintColumn(std::int32_t column) {
    const float left = static_cast<float>(StartX + column * TileWidth);
    const float right = left + static_cast<float>(TileWidth);
    std::vector<bool>& touched = touched_;  // kept from column to column
    touched.assign(static_cast<std::size_t>(std::max<std::int32_t>(TileY, 0)), false);
    for (DrawnObject& d : DrawsList_) {
        const ui::Sprite& picture = *d.TextureToDraw;
        const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
        // The rectangle the decal covers: from x − w/2 (whole halves), w wide; its top at y + h/2.
        const float decalLeft = d.PositionToDraw.x - static_cast<float>(picture.width() / 2);
        const float decalTop = d.PositionToDraw.y + static_cast<float>(picture.height() / 2);
        if (!(decalLeft < right && decalLeft + w > left)) continue;
        bool drawn = false;
        for (std::int32_t j = 0; j < TileY; ++j) {
            const float rowBottom = static_cast<float>(StartY + j * TileHeight);
            const float rowTop = rowBottom + static_cast<float>(TileHeight);
            // Row j spans upward from its bottom edge, so this is the vertical overlap test: the
            // decal's bottom must lie below the row's top and its top above the row's bottom.
            if (!(decalTop - h < rowTop && decalTop > rowBottom)) continue;
            // The offset runs right from the tile's left edge and down from its top. With the
            // tile's left at 200 and the decal's at 180 it is -20: the first 20 texels fall to the
            // column before.
            const ui::SpritePainter::Rows rows =
                ui::SpritePainter::Draw(*TileMap_[Index(column, j)], picture, {decalLeft - left, rowTop - decalTop});
            // The union only widens the range, so FadeColumn can skip the rows outside it without
            // missing paint from earlier decals.
            paintedRows_[Index(column, j)] = paintedRows_[Index(column, j)].Union(rows);
            touched[static_cast<std::size_t>(j)] = true;
            painted_[Index(column, j)] = true;
            drawn = true;
        }
        if (!drawn) continue;
        // Counts decals, not tiles: one that covers three rows of this column adds 1.
        ++DrawsInTile;
        d.SetDelete(true);
    }
    // Only a tile that got paint goes to the screen again.
    for (std::int32_t j = 0; j < TileY; ++j) {
        if (touched[static_cast<std::size_t>(j)]) TileMap_[Index(column, j)]->MarkChanged();
    }
}

void PaintTest::FadeColumn(std::int32_t column) {
    double& reached = fadedTo_[static_cast<std::size_t>(column)];
    bool any = false;
    for (std::int32_t j = 0; j < TileY; ++j) any = any || painted_[Index(column, j)];
    // A clean column has nothing to lose: its fading starts with its first paint.
    if (!any || !(FadeSeconds > 0)) {
        reached = fadeClock_;
        return;
    }
    // Alpha has 255 steps down to nothing. With FadeSeconds 51 one level takes 0.2 seconds, so 1.1
    // seconds make 5 whole levels.
    const double perLevel = static_cast<double>(FadeSeconds) / 255.0;
    const double levels = std::floor((fadeClock_ - reached) / perLevel);
    // Too few levels wait for a later visit. The mark is not moved, so the elapsed time is kept
    // and the tiles are not sent to the screen for tiny changes.
    if (levels < kFadeStep) return;
    // Advances by whole levels only; in the example the remaining 0.1 seconds count toward the
    // next fade.
    reached += levels * perLevel;
    // Capped before the cast, so a long gap cannot overflow the int; 255 already clears the
    // strongest paint.
    const int step = static_cast<int>(std::min(levels, 255.0));
    for (std::int32_t j = 0; j < TileY; ++j) {
        if (!painted_[Index(column, j)]) continue;
        ui::Sprite& tile = *TileMap_[Index(column, j)];
        std::vector<std::uint8_t>& pixels = tile.pixels();
        // Only the rows that took paint can hold any.
        ui::SpritePainter::Rows& rows = paintedRows_[Index(column, j)];
        const std::size_t rowBytes = static_cast<std::size_t>(tile.width()) * 4;
        const std::size_t end = std::min(pixels.size(), static_cast<std::size_t>(std::max(rows.last, 0)) * rowBytes);
        bool left = false;
        // Starts at the fourth byte of the first painted row, its alpha, and steps one pixel at a
        // time; the colour bytes stay as they are.
        for (std::size_t k = static_cast<std::size_t>(std::max(rows.first, 0)) * rowBytes + 3; k < end; k += 4) {
            if (pixels[k] == 0) continue;
            pixels[k] = static_cast<std::uint8_t>(std::max(0, pixels[k] - step));
            left = left || pixels[k] != 0;
        }
        // Once no pixel has alpha left, the tile counts as clean again and its row range is
        // emptied, so later fades skip it until new paint comes.
        painted_[Index(column, j)] = left;
        if (!left) rows = {};
        tile.MarkChanged();
    }
}

}  // namespace holdout
