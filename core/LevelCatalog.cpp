/*
 * Gives the level list interface its single out-of-line destructor definition.
 */
#include "core/LevelCatalog.h"

namespace holdout {

LevelCatalog::~LevelCatalog() = default;

}  // namespace holdout
