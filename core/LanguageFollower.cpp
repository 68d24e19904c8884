/*
 * Defines the interface's virtual destructor out of line, in one translation unit.
 */
#include "core/LanguageFollower.h"

namespace holdout {

LanguageFollower::~LanguageFollower() = default;

}  // namespace holdout
