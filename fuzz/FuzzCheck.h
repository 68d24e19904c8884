#pragma once

#include <cstdio>
#include <cstdlib>

namespace holdout::fuzz {

/// Stops the run as a finding when a property of the parser does not hold: libFuzzer keeps the
/// input that did it, as it does for a crash.
inline void Check(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", property);
        std::abort();
    }
}


}  // namespace holdout::fuzz
