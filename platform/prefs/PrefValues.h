#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace prefs {

/// The entries of a preference store: each key holds an integer or a text.
/// Keys and texts must be valid UTF-8 so that every store can write them out; a set that breaks this is refused.
class PrefValues {
public:
    using Value = std::variant<int32_t, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

    bool HasKey(const std::string& key) const;
    /// The integer under key, or def when the key is missing or holds a text.
    int32_t GetInt(const std::string& key, int32_t def) const;
    /// The text under key, or def when the key is missing or holds an integer.
    std::string GetString(const std::string& key, std::string def) const;
    /// False, and nothing changes, when key is not valid UTF-8.
    bool SetInt(const std::string& key, int32_t value);
    /// False, and nothing changes, when key or value is not valid UTF-8.
    bool SetString(const std::string& key, std::string value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const Map& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

    bool operator==(const PrefValues&) const = default;

    static bool IsValidUtf8(std::string_view text);

private:
    Map entries_;
};

}  // namespace prefs
