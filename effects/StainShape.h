#pragma once

#include "platform/engine/Random.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace holdout {

/// How one blood stain differs from the picture it is made from, so that no two look alike: its size and
/// proportions, a slight turn, the side it trails to (the side its drop flew to) and a few droplets splashed
/// further along that side.
struct StainShape {
    /// A droplet's centre (picture pixels from the stain's centre, x right, y down) and radius.
    struct Droplet {
        float x = 0, y = 0, radius = 1;
    };

    float scaleX = 1;
    float scaleY = 1;
    /// Turn, degrees.
    float degrees = 0;
    /// The picture mirrored left to right.
    bool mirrored = false;
    std::vector<Droplet> droplets;

    // The ranges shapes are drawn from.
    static constexpr float kMinSize = 0.6f, kMaxSize = 1.5f;
    static constexpr float kMaxStretch = 1.35f;
    static constexpr float kMaxDegrees = 12;
    static constexpr int kMaxDroplets = 4;

    /// A shape drawn from `random` (a source of its own: what only shows must not move the game's course); `side`
    /// is +1 or −1, where the drop flew.
    static StainShape Draw(engine::Random& random, std::int32_t side);
    /// The same into this shape, which keeps the room of its droplet list.
    void Redraw(engine::Random& random, std::int32_t side);

    /// The stain as a new pixel picture: `picture` (its pixels, or its vector art filled in) scaled, turned and
    /// mirrored, with the droplets in the stain's own colour. Null for a null picture. Given `reuse` (a picture
    /// no one else holds), the stain is painted into it instead, so its buffer's room serves again.
    std::shared_ptr<ui::Sprite> Apply(const std::shared_ptr<const ui::Sprite>& picture,
                                      std::shared_ptr<ui::Sprite> reuse = nullptr) const;
    /// The pixels Apply works from: `picture` itself, or its vector art filled into a new pixel picture of its
    /// size and name. Given to Apply, it makes the same stain without filling the art again.
    static std::shared_ptr<const ui::Sprite> Pixels(const std::shared_ptr<const ui::Sprite>& picture);
};

}  // namespace holdout
