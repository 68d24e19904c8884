/*
 * Sets a figure's flash to full or none, according to the frame given.
 */
#include "effects/HitFlash.h"

#include "platform/skeleton/SkeletonComponent.h"

namespace holdout {

void HitFlash::Show(skeleton::SkeletonComponent* figure, std::int64_t frame) const {
    if (figure != nullptr) figure->flash = ShowsAt(frame) ? 1.0f : 0.0f;
}

}  // namespace holdout
