#include "core/HitTarget.h"

namespace holdout {

HitTarget::~HitTarget() = default;

}  // namespace holdout
