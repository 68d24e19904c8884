#pragma once

#include <stdexcept>
#include <string>

namespace skeleton {

/// A skeleton file that cannot be loaded: which file, where in it (a JSON pointer, "" for the whole file) and why.
class SkeletonDataError : public std::runtime_error {
public:
    SkeletonDataError(std::string file, std::string pointer, std::string reason);

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    std::string pointer_;
    std::string reason_;
};

}  // namespace skeleton
