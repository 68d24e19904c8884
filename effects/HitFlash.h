#pragma once

#include <cstdint>

namespace skeleton {
class SkeletonComponent;
}

namespace holdout {

/// The white flash of a figure that was hit: it shows on the frame of the hit and the next, then goes. The owner
/// strikes it at each hit and shows it on its figure every frame.
class HitFlash {
public:
    /// Drawn frames a flash lasts.
    static constexpr std::int64_t kFrames = 2;

    void Strike(std::int64_t frame) { until_ = frame + kFrames; }
    bool ShowsAt(std::int64_t frame) const { return frame < until_; }
    /// Lays the flash over the figure, or takes it off, as it stands at `frame`; a null figure is left alone.
    void Show(skeleton::SkeletonComponent* figure, std::int64_t frame) const;

private:
    std::int64_t until_ = 0;
};

}  // namespace holdout
