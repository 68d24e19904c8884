/*
 * Joins file, place and reason into the exception's message, and leaves out the place when it is
 * empty.
 */
#include "platform/skeleton/SkeletonDataError.h"

namespace skeleton {

namespace {

std::string Describe(const std::string& file, const std::string& pointer, const std::string& reason) {
    return pointer.empty() ? file + ": " + reason : file + ": " + pointer + ": " + reason;
}

}  // namespace

// The base is initialised first, so Describe reads the strings before they are moved.
SkeletonDataError::SkeletonDataError(std::string file, std::string pointer, std::string reason)
    : std::runtime_error(Describe(file, pointer, reason)),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      reason_(std::move(reason)) {}

}  // namespace skeleton
