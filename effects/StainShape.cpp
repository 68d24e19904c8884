/*
 * Turns one picture into varied stains. Redraw rolls the scale, turn, mirroring and droplets, and
 * Apply renders them into a new or reused sprite without changing the shape. Apply first gets
 * plain pixels from Pixels, sizes a canvas around the transformed picture and its droplets, copies
 * the picture through the inverse transform, then stamps the droplets on top. Coordinates are
 * relative to the centre until they are turned into canvas pixels.
 */
#include "effects/StainShape.h"

#include "platform/ui/SpritePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace holdout {

namespace {

// Byte offset in row-major, four-byte pixels: width 10 at (3, 2) gives (2·10 + 3)·4 = 92.
std::size_t StainTexel(int width, int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

/// The colour of the stain's most opaque pixel (its darkest on a tie), for the droplets.
std::array<std::uint8_t, 4> StainColour(const ui::Sprite& flat) {
    std::array<std::uint8_t, 4> best{0, 0, 0, 0};
    const std::vector<std::uint8_t>& p = flat.pixels();
    for (std::size_t i = 0; i + 3 < p.size(); i += 4) {
        const bool opaquer = p[i + 3] > best[3];
        // Starting from all zeros, a fully transparent pixel can never win, since no colour sum is
        // below 0.
        const bool darker = p[i + 3] == best[3] && p[i] + p[i + 1] + p[i + 2] < best[0] + best[1] + best[2];
        if (opaquer || darker) best = {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }
    return best;
}

}  // namespace

std::shared_ptr<const ui::Sprite> StainShape::Pixels(const std::shared_ptr<const ui::Sprite>& picture) {
    // A picture that already has pixels is returned itself, not copied, so the result must be
    // treated as shared.
    if (!picture || picture->hasPixels()) return picture;
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(picture->width()) * static_cast<std::size_t>(picture->height()) * 4, 0);
    std::shared_ptr<ui::Sprite> flat = ui::Sprite::FromPixels(picture->name(), picture->width(), picture->height(), clear);
    ui::SpritePainter::Draw(*flat, *picture, {0, 0});
    return flat;
}

StainShape StainShape::Draw(engine::Random& random, std::int32_t side) {
    StainShape s;
    s.Redraw(random, side);
    return s;
}

void StainShape::Redraw(engine::Random& random, std::int32_t side) {
    StainShape& s = *this;
    // The shape object may be reused; without this, droplets from earlier rolls would pile up.
    s.droplets.clear();
    const float size = random.Range(kMinSize, kMaxSize);
    // Multiplying one axis and dividing the other keeps the area at size²: size 1 with stretch
    // 1.25 gives 1.25 by 0.8.
    const float stretch = random.Range(1.0f / kMaxStretch, kMaxStretch);
    s.scaleX = size * stretch;
    s.scaleY = size / stretch;
    s.degrees = random.Range(-kMaxDegrees, kMaxDegrees);
    s.mirrored = side < 0;
    const float toward = side < 0 ? -1.0f : 1.0f;
    const int count = random.Range(0, kMaxDroplets + 1);
    for (int i = 0; i < count; ++i) {
        Droplet d;
        // Beyond the stain's end on the drop's side, spread up and down a little.
        d.x = toward * random.Range(18.0f, 34.0f) * s.scaleX;
        d.y = random.Range(-6.0f, 6.0f) * s.scaleY;
        // Scaled by size alone, not by the stretch, so droplets stay round.
        d.radius = random.Range(1.0f, 2.8f) * size;
        s.droplets.push_back(d);
    }
}

std::shared_ptr<ui::Sprite> StainShape::Apply(const std::shared_ptr<const ui::Sprite>& picture,
                                              std::shared_ptr<ui::Sprite> reuse) const {
    if (!picture) return nullptr;
    const std::shared_ptr<const ui::Sprite> flat = Pixels(picture);
    const float w = static_cast<float>(flat->width()), h = static_cast<float>(flat->height());
    const float turn = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(turn), sn = std::sin(turn);
    // The floor of 0.05 keeps the divisions of the inverse mapping away from zero; mirroring is
    // just a negative x scale.
    const float sx = (mirrored ? -1.0f : 1.0f) * std::max(scaleX, 0.05f), sy = std::max(scaleY, 0.05f);
    // Picture space (centred, y down) to stain space: scale, then turn.
    const auto forward = [&](float x, float y) { return std::array<float, 2>{c * sx * x - sn * sy * y, sn * sx * x + c * sy * y}; };

    float halfW = 1, halfH = 1;
    for (const auto& [x, y] : {std::array<float, 2>{-w / 2, -h / 2}, {w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}}) {
        const auto p = forward(x, y);
        halfW = std::max(halfW, std::fabs(p[0]));
        halfH = std::max(halfH, std::fabs(p[1]));
    }
    for (const Droplet& d : droplets) {
        // Droplets are already in stain space, so they are neither turned nor mirrored again. One
        // at x = 30 with radius 2 needs a half width of 32, which makes the canvas 66 wide.
        halfW = std::max(halfW, std::fabs(d.x) + d.radius);
        halfH = std::max(halfH, std::fabs(d.y) + d.radius);
    }
    // The centre stays in the middle, so a stain beyond kMaxSide is cropped evenly at both edges.
    const int outW = std::clamp(static_cast<int>(std::ceil(2 * halfW)) + 2, 1, ui::Sprite::kMaxSide);
    const int outH = std::clamp(static_cast<int>(std::ceil(2 * halfH)) + 2, 1, ui::Sprite::kMaxSide);
    std::shared_ptr<ui::Sprite> stain = std::move(reuse);
    if (stain) {
        stain->Repaint(picture->name(), outW, outH);
    } else {
        stain = ui::Sprite::FromPixels(picture->name(), outW, outH,
                                       std::vector<std::uint8_t>(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH) * 4, 0));
    }
    std::vector<std::uint8_t>& out = stain->pixels();

    // Each stain pixel takes the picture pixel it came from (turned back, then scaled back).
    const std::vector<std::uint8_t>& src = flat->pixels();
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            const float px = static_cast<float>(x) + 0.5f - static_cast<float>(outW) / 2;
            const float py = static_cast<float>(y) + 0.5f - static_cast<float>(outH) / 2;
            // Walking the canvas and looking back into the picture leaves no holes when the stain
            // is enlarged. The steps of forward are undone in reverse order, turn first, then
            // scale.
            const float ux = (c * px + sn * py) / sx + w / 2;
            const float uy = (-sn * px + c * py) / sy + h / 2;
            // Must come before the casts to int, which would turn -0.5 into column 0; skipped
            // pixels keep what the canvas held.
            if (!(ux >= 0 && ux < w && uy >= 0 && uy < h)) continue;
            const std::size_t from = StainTexel(flat->width(), static_cast<int>(ux), static_cast<int>(uy));
            std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(from), 4, out.begin() + static_cast<std::ptrdiff_t>(StainTexel(outW, x, y)));
        }
    }
    const std::array<std::uint8_t, 4> colour = StainColour(*flat);
    for (const Droplet& d : droplets) {
        const float cx = d.x + static_cast<float>(outW) / 2, cy = d.y + static_cast<float>(outH) / 2;
        // Clamped to the canvas, because a cropped stain can have droplets partly or wholly
        // outside it.
        const int x0 = std::max(0, static_cast<int>(cx - d.radius)), x1 = std::min(outW - 1, static_cast<int>(cx + d.radius));
        const int y0 = std::max(0, static_cast<int>(cy - d.radius)), y1 = std::min(outH - 1, static_cast<int>(cy + d.radius));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
                if (dx * dx + dy * dy > d.radius * d.radius) continue;
                // Replaces the pixel, alpha included, instead of blending, so overlapping droplets
                // do not build up.
                std::copy(colour.begin(), colour.end(), out.begin() + static_cast<std::ptrdiff_t>(StainTexel(outW, x, y)));
            }
        }
    }
    return stain;
}

}  // namespace holdout
