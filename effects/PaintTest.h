#pragma once

#include "effects/DrawnObject.h"
#include "effects/StainShape.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpritePainter.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace holdout {

/// The ground that keeps the blood: its area (the layout rectangle of its object, centred on the object) is cut
/// into a grid of transparent pixel tiles shown as sprites in the ground's draw layer and order, and decals asked
/// for with DrawDecal are stamped into them. The work is spread out: one tile column is painted per frame, so a
/// decal shows within TileX frames, and a column that gets nothing is never uploaded again. One world unit is one
/// texel.
///
/// Blood stains (DrawStain) each get a shape of their own, and the painting fades: every texel loses alpha at
/// 255 levels per FadeSeconds of the world's unheld time, column by column as they come round, so a stain is gone
/// about FadeSeconds after it was painted.
class PaintTest : public engine::Component {
public:
    /// Not used.
    engine::AssetRef<ui::Sprite> SprToDraw;
    /// Number of tile columns and rows (at least 1 each).
    std::int32_t TileX = 1;
    std::int32_t TileY = 1;
    /// Seconds in which an opaque texel fades out; 0 or less keeps the paint for good.
    float FadeSeconds = 60;

    /// Queues a decal centred on `Position` if its rectangle overlaps the surface; ignores a null picture.
    void DrawDecal(engine::Vector3 Position, std::shared_ptr<const ui::Sprite> tex);
    /// A blood stain: the picture given a shape of its own (StainShape, from the painter's own random source),
    /// trailing to `side` (+1 or −1), then queued as DrawDecal does.
    void DrawStain(engine::Vector3 Position, const std::shared_ptr<const ui::Sprite>& tex, std::int32_t side);
    /// src·src.a + dest·(1 − src.a), every component alike (alpha included).
    static engine::Color _AlphaBlend(const engine::Color& src, const engine::Color& dest);

    void Start() override;
    void Update() override;

    // What the painting is made of, for the level and for tests.
    std::int32_t ObjectWidth = 0;
    std::int32_t ObjectHeight = 0;
    std::int32_t TileWidth = 0;
    std::int32_t TileHeight = 0;
    std::int32_t StartX = 0;
    std::int32_t StartY = 0;
    /// The tile column painted in the current frame.
    std::int32_t DrawsListIndex = 0;
    /// Decals drawn into the current column in this frame.
    std::int32_t DrawsInTile = 0;

    const std::vector<DrawnObject>& DrawsList() const { return DrawsList_; }
    /// Tile (i, j), column i from the left, row j from the bottom; null outside the grid or before start.
    const ui::Sprite* Tile(std::int32_t i, std::int32_t j) const;
    /// Tile objects are named "TileObj(i,j)" and hang under the ground object.
    engine::GameObject* TileObject(std::int32_t i, std::int32_t j) const;

    /// Largest painting accepted, in texels (a bigger one is refused and logged: it would take too much memory).
    static constexpr std::int64_t kMaxTexels = 32 * 1024 * 1024;
    /// Alpha levels a column waits to lose at once (fewer uploads than one level at a time).
    static constexpr int kFadeStep = 3;
    /// The seed of the stains' shapes.
    static constexpr std::uint64_t kStainSeed = 0x5747'A1B3;

    static void Register(engine::Registry& r);

private:
    bool MakeTiles();
    void PaintColumn(std::int32_t column);
    void FadeColumn(std::int32_t column);
    std::size_t Index(std::int32_t i, std::int32_t j) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(TileY) + static_cast<std::size_t>(j);
    }

    bool ready_ = false;
    /// Column-major, TileX × TileY.
    std::vector<std::shared_ptr<ui::Sprite>> TileMap_;
    std::vector<engine::Ref<engine::GameObject>> TileMapObjects_;
    std::vector<DrawnObject> DrawsList_;
    std::vector<bool> touched_;  // rows painted in the column being painted
    /// Per tile: some texel holds paint.
    std::vector<bool> painted_;
    /// Per tile: the rows paint went to since it was last clean (the fading looks at no other).
    std::vector<ui::SpritePainter::Rows> paintedRows_;
    /// The world's unheld seconds, and per column the point of them its fading has reached.
    double fadeClock_ = 0;
    std::vector<double> fadedTo_;
    engine::Random stainRandom_{kStainSeed};
    // The stains' pictures, painted anew once the queue lets go of them (a stain is made most frames of a fight).
    StainShape stainShape_;
    std::vector<std::shared_ptr<ui::Sprite>> stains_;
    /// The pictures stains were made from, each with its pixels (vector art filled in once).
    struct StainSource {
        std::shared_ptr<const ui::Sprite> picture, pixels;
    };
    std::vector<StainSource> stainSources_;
    static constexpr std::size_t kKeptSources = 16;
    static constexpr std::size_t kKeptStains = 64;
};

}  // namespace holdout
