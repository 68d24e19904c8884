#include "platform/engine/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    // Straight to stderr: the logger may be what is broken.
    std::fprintf(stderr, "%s:%d: invariant '%s' broken: %s\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
