/*
 * Keeps the interface's one non-pure virtual member, its destructor, in a single source file.
 */
#include "core/ReplayLibrary.h"

namespace holdout {

ReplayLibrary::~ReplayLibrary() = default;

}  // namespace holdout
