/*
 * Reads and writes the sorting order of an object's picture, and derives an order from its height.
 * The skeleton flag chooses which component is used, with no fallback to the other.
 */
#include "effects/DrawOrders.h"

#include "platform/engine/GameObject.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace holdout {

std::int32_t DrawOrders::OrderOf(const engine::GameObject& o, bool skeleton) {
    if (skeleton) {
        const auto* figure = o.GetComponent<skeleton::SkeletonAnimation>();
        return figure != nullptr ? figure->sortingOrder : 0;
    }
    const auto* renderer = o.GetComponent<ui::Renderer>();
    return renderer != nullptr ? renderer->sortingOrder : 0;
}

void DrawOrders::SetOrderOf(engine::GameObject& o, bool skeleton, std::int32_t order) {
    if (skeleton) {
        if (auto* figure = o.GetComponent<skeleton::SkeletonAnimation>()) figure->sortingOrder = order;
    } else if (auto* renderer = o.GetComponent<ui::Renderer>()) {
        renderer->sortingOrder = order;
    }
}

std::int32_t DrawOrders::FromHeight(std::int32_t offset, float y) {
    // std::clamp passes a NaN through, and converting that to an integer is undefined, so it is
    // replaced first.
    if (std::isnan(y)) y = 0;
    // Far beyond any level; keeps the sum inside int32.
    constexpr double kLimit = 1.0e9;
    // Lower objects get higher orders: with offset 100, y 20.7 gives 80 and y -20.7 gives 120.
    // Doubles hold these sums exactly.
    const double order = static_cast<double>(offset) - std::clamp(std::trunc(static_cast<double>(y)), -kLimit, kLimit);
    return static_cast<std::int32_t>(std::clamp(order, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                                static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace holdout
