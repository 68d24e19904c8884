#include "core/HeroSeat.h"

namespace holdout {

HeroSeat::~HeroSeat() = default;

}  // namespace holdout
