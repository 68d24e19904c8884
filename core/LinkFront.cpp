#include "core/LinkFront.h"

namespace holdout {

LinkFront::~LinkFront() = default;

}  // namespace holdout
