#pragma once

#include <stdexcept>
#include <string>

namespace holdout {

/// A message read or written past its end; the message concerned is abandoned.
class PackageRangeError : public std::out_of_range {
public:
    explicit PackageRangeError(const std::string& what);
};

}  // namespace holdout
