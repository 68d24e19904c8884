#pragma once

namespace engine {
class Registry;
}

namespace holdout {

/// Registers the rewarded-ad components.
void RegisterAds(engine::Registry& registry);

}  // namespace holdout
