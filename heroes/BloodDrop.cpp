#include "heroes/BloodDrop.h"

namespace holdout {

BloodDrop::~BloodDrop() = default;

}  // namespace holdout
