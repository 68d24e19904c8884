#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/FieldTraits.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <string>

namespace holdout {

/// One entry of the level list of the level selection, as the scene sets it.
struct LevelStruct {
    /// The level's picture on the level button.
    engine::AssetRef<ui::Sprite> LevelSprite;
    /// Scene name of the level; a level scene's name contains "Game_level".
    std::string LevelName;
    /// Diamonds that open the level.
    std::int32_t Cost = 0;
    /// The title is the text "val" + LangTextIndex.
    std::int32_t LangTextIndex = 0;

    static void Describe(engine::RecordBuilder<LevelStruct>& b);
};

}  // namespace holdout
