/*
 * Defines the destructor out of line, so files including the header need not emit it.
 */
#include "core/MenuNavigation.h"

namespace holdout {

MenuNavigation::~MenuNavigation() = default;

}  // namespace holdout
