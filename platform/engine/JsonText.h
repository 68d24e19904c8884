#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// JSON read from a file, a save or the network. The library's parser keeps its own stack, but
/// copying, comparing, printing or walking a document recurses once per level, so a document nested
/// deeper than any of ours would stop the game: such text is refused before it is parsed.
class JsonText {
public:
    /// Levels of arrays and objects inside one another at most; our deepest files use sixteen.
    static constexpr int kMaxDepth = 64;

    /// The text is not a document we read: the byte where that shows (1 is the first, 0 unknown)
    /// and what is wrong.
    class Error : public std::runtime_error {
    public:
        Error(std::size_t byte, const std::string& what) : std::runtime_error(what), byte_(byte) {}
        std::size_t byte() const { return byte_; }

    private:
        std::size_t byte_;
    };

    /// The document in text. Throws Error for text that is not JSON, that nests deeper than
    /// kMaxDepth, or whose numbers do not fit a double — never any other exception of the library.
    static nlohmann::json Parse(std::string_view text);
    /// The same for one of the game's data files: throws DataError naming file and the byte.
    static nlohmann::json ParseData(std::string_view text, const std::string& file);
    /// read(), with any exception of the library (a value of a kind the reader's checks let past)
    /// turned into a DataError for file.
    template <class Read>
    static auto ReadData(const std::string& file, Read read) -> decltype(read()) {
        try {
            return read();
        } catch (const nlohmann::json::exception& e) {
            FailData(file, e);
        }
    }

    /// The index where text opens its (kMaxDepth + 1)-th level, or nullopt when it nests no deeper than that.
    /// Brackets inside strings do not count; text that is not JSON may be judged deeper than it is.
    static std::optional<std::size_t> TooDeepAt(std::string_view text);

private:
    [[noreturn]] static void FailData(const std::string& file, const nlohmann::json::exception& e);
};

}  // namespace engine
