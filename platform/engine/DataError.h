#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// A data file is wrong: names the file, the place in it (a JSON pointer or a line) and what is wrong.
class DataError : public std::runtime_error {
public:
    DataError(std::string file, std::string place, std::string what)
        : std::runtime_error(Format(file, place, what)),
          file_(std::move(file)), place_(std::move(place)), what_(std::move(what)) {}

    const std::string& file() const { return file_; }
    const std::string& place() const { return place_; }
    const std::string& problem() const { return what_; }

private:
    static std::string Format(const std::string& file, const std::string& place, const std::string& what) {
        return file + ": " + (place.empty() ? std::string("/") : place) + ": " + what;
    }
    std::string file_, place_, what_;
};

}  // namespace engine
