/*
 * Passes the text to std::out_of_range, whose what() returns it.
 */
#include "toolkit/PackageRangeError.h"

namespace holdout {

PackageRangeError::PackageRangeError(const std::string& what) : std::out_of_range(what) {}

}  // namespace holdout
