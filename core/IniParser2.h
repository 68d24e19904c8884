#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/SectionPair.h"

namespace holdout {

/// An INI-like text resource read into a table of (section, key) -> value.
///
/// Lines are trimmed; "[name]" opens a section; any other non-empty line is a key line split at
/// its first "=" (no "=" means the key has no value). Keys before any header belong to "ROOT".
/// Section and key names are upper-cased (ASCII letters only), values are kept as written.
/// There is no comment syntax. A key repeated within one section makes the load fail.
class IniParser2 {
public:
    /// Fetches a text resource by name; nullopt when there is no such resource.
    using Loader = std::function<std::optional<std::string>(const std::string&)>;
    using Table = std::unordered_map<SectionPair, std::optional<std::string>, SectionPair::Hash>;

    /// The resource cannot be read into a table.
    class LoadError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// There is no resource of that name: "Unable to locate " + name.
    class NotFound : public LoadError {
    public:
        explicit NotFound(const std::string& iniPath);
    };

    /// Loads the resource named iniPath through loadText and parses it.
    /// Throws NotFound when the loader has no such resource, LoadError on a repeated key.
    IniParser2(const std::string& iniPath, const Loader& loadText);

    /// Parses text already in hand; iniPath only names it in errors.
    static IniParser2 FromText(const std::string& iniPath, std::string_view text);

    /// The value of the pair, or nullopt when the pair is absent or its line had no "=".
    std::optional<std::string> GetSetting(std::string_view sectionName, std::string_view settingName) const;

    /// The keys of one section, upper case, in no defined order.
    std::vector<std::string> EnumSection(std::string_view sectionName) const;

    /// The section headers in file order, upper case; a repeated header is listed again.
    std::vector<std::string> EnumSections() const;

    /// Sets the value of the pair, adding the pair if needed. The section list is not changed.
    void AddSetting(std::string_view sectionName, std::string_view settingName, std::optional<std::string> settingValue);
    /// Adds (or resets) the pair with no value.
    void AddSetting(std::string_view sectionName, std::string_view settingName);

    /// Removes the pair if present.
    void DeleteSetting(std::string_view sectionName, std::string_view settingName);

    /// dataFolder and localPath joined by exactly one separator, both trimmed of white space.
    static std::string GetFullPath(std::string_view dataFolder, std::string_view localPath);

    const Table& keyPairs() const { return keyPairs_; }
    const std::vector<std::string>& sections() const { return sections_; }

private:
    IniParser2() = default;
    void Parse(const std::string& iniPath, std::string_view text);

    Table keyPairs_;
    std::vector<std::string> sections_;
};

}  // namespace holdout
