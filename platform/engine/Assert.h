#pragma once

/// HOLDOUT_ASSERT(condition, message): an invariant of the engine, a programmer's error when it
/// fails. Debug and sanitizer builds check it and stop the program with the place and the message;
/// release builds (NDEBUG) do not evaluate the condition at all, so it must have no side effects.
#ifdef NDEBUG
#define HOLDOUT_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#else
#define HOLDOUT_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif

namespace engine {

/// Logs the failed invariant and aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine
