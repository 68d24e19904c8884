/*
 * Defines the virtual destructor of the health bar interface out of line.
 */
#include "heroes/HeroHealthBar.h"

namespace holdout {

HeroHealthBar::~HeroHealthBar() = default;

}  // namespace holdout
