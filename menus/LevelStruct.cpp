/*
 * Ties each value of a level entry to the field name it has in scene data.
 */
#include "menus/LevelStruct.h"

namespace holdout {

void LevelStruct::Describe(engine::RecordBuilder<LevelStruct>& b) {
    b.field("LevelSprite", &LevelStruct::LevelSprite)
        .field("LevelName", &LevelStruct::LevelName)
        .field("Cost", &LevelStruct::Cost)
        .field("LangTextIndex", &LevelStruct::LangTextIndex);
}

}  // namespace holdout
