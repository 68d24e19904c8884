/*
 * Holds the interface's destructor definition, leaving the header with its declaration alone.
 */
#include "core/SpellBarRack.h"

namespace holdout {

SpellBarRack::~SpellBarRack() = default;

}  // namespace holdout
