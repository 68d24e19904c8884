#include "platform/engine/Assert.h"

#include <spdlog/spdlog.h>

#include <cstdlib>

namespace engine {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    spdlog::critical("{}:{}: invariant '{}' broken: {}", file, line, condition, message);
    spdlog::default_logger()->flush();
    std::abort();
}

}  // namespace engine
