#pragma once

#include "heroes/BloodDrop.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <optional>

namespace holdout {

/// A drop of blood thrown off a hit zombie: pushed up and to one side on start, it falls until it
/// is below FloorY, then it is gone and its stain is meant for the floor's painter. The bullet
/// that creates it hands over the stain, the floor height, the side and the painter (SetDrop)
/// before the drop starts. While the world is held (a pause) it hangs still and flies on afterwards.
class PoletScr : public engine::Component, public BloodDrop {
public:
    /// Height of the floor where the drop lands.
    float FloorY = 0;
    /// The stain picture.
    engine::AssetRef<ui::Sprite> _sprite;
    /// The blood floor painter ("BloodFloor").
    engine::Ref<engine::GameObject> BloodFloor;
    /// +1 or -1: the side the drop is thrown to.
    std::int32_t Side = 1;

    void Start() override;
    void Update() override;

    void SetDrop(const engine::AssetRef<ui::Sprite>& stain, float floorY, std::int32_t side,
                 engine::Ref<engine::GameObject> bloodFloor) override;

    static void Register(engine::Registry& r);

private:
    struct Flight {
        engine::Vector2 velocity;
        float gravityScale = 1;
    };
    void Hold(bool held);

    bool landed_ = false;
    /// The flight it had when the hold began; empty while it flies.
    std::optional<Flight> held_;
    /// The throw of a drop made while the world was held, given when the hold ends.
    std::optional<engine::Vector2> throw_;
};

}  // namespace holdout
