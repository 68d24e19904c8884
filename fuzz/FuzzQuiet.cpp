// Linked into every fuzz target.
#include <spdlog/spdlog.h>

/// Fuzzed inputs are wrong by the million: the game's log would only slow the run down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}
