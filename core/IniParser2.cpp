/*
 * Turns INI-like text into a hash table of optional values keyed by section and name, then answers
 * lookups and edits on it. The loading constructor and FromText both end in Parse, which fills the
 * table and the section list in one pass over the lines. Parse and the lookups put names through
 * the same Upper, so stored and requested names meet in one spelling. Parse also trims key names,
 * while lookups take theirs untrimmed.
 */
#include "core/IniParser2.h"

#include <utility>

namespace holdout {

namespace {

// A fixed ASCII set: unlike std::isspace it ignores the locale and takes negative char values, as
// in UTF-8 text.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The result is a view into the caller's text and must not outlive it; all-blank text gives an
// empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Names are compared without regard to case; only ASCII letters change, so UTF-8 text passes
// through untouched.
std::string Upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

SectionPair PairOf(std::string_view sectionName, std::string_view settingName) {
    return SectionPair{Upper(sectionName), Upper(settingName)};
}

// Calls onLine(line, lineNumber) for each line; "\n", "\r\n" and "\r" all end a line.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine onLine) {
    int lineNumber = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        onLine(text.substr(start, i - start), lineNumber++);
        // Steps over the "\n" of a "\r\n" pair; otherwise each such line would count twice and
        // error line numbers would drift.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without a line end is still delivered, while text ending in a line end gives no
    // extra empty line.
    if (start < text.size()) onLine(text.substr(start), lineNumber);
}

}  // namespace

IniParser2::NotFound::NotFound(const std::string& iniPath) : LoadError("Unable to locate " + iniPath) {}

IniParser2::IniParser2(const std::string& iniPath, const Loader& loadText) {
    // An empty loader counts as a missing resource, so it ends in NotFound rather than
    // std::bad_function_call.
    std::optional<std::string> text = loadText ? loadText(iniPath) : std::nullopt;
    if (!text) throw NotFound(iniPath);
    Parse(iniPath, *text);
}

IniParser2 IniParser2::FromText(const std::string& iniPath, std::string_view text) {
    IniParser2 parser;
    parser.Parse(iniPath, text);
    return parser;
}

void IniParser2::Parse(const std::string& iniPath, std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would hide the "[" of a header on the first line, which would then
    // be read as a key.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    // Unset until the first header or key, which keeps "no header yet" apart from "[]", a section
    // with an empty name.
    std::optional<std::string> currentSection;
    ForEachLine(text, [&](std::string_view rawLine, int lineNumber) {
        const std::string_view line = Trim(rawLine);
        if (line.empty()) return;

        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            currentSection = Upper(line.substr(1, line.size() - 2));
            sections_.push_back(*currentSection);
            return;
        }

        // This implied section is not added to sections_, so EnumSections lists ROOT only if the
        // text has such a header.
        if (!currentSection) currentSection = "ROOT";
        const std::size_t equals = line.find('=');
        // Without "=", find gives npos and substr takes the whole line as the key. "a = b=c" gives
        // key "A" and value "b=c"; "a=" gives an empty string, not nullopt.
        SectionPair pair{*currentSection, Upper(Trim(line.substr(0, equals)))};
        std::optional<std::string> value;
        if (equals != std::string_view::npos) value = std::string(Trim(line.substr(equals + 1)));

        // Checked first because emplace would silently keep the earlier value. A section reopened
        // by a second header shares its keys with the first, so repeats across the two also throw.
        if (keyPairs_.contains(pair)) {
            throw LoadError(iniPath + ":" + std::to_string(lineNumber) + ": key " + pair.Key +
                            " repeated in section " + pair.Section);
        }
        keyPairs_.emplace(std::move(pair), std::move(value));
    });
}

std::optional<std::string> IniParser2::GetSetting(std::string_view sectionName, std::string_view settingName) const {
    const auto found = keyPairs_.find(PairOf(sectionName, settingName));
    if (found == keyPairs_.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> IniParser2::EnumSection(std::string_view sectionName) const {
    const std::string section = Upper(sectionName);
    std::vector<std::string> keys;
    for (const auto& [pair, value] : keyPairs_) {
        if (pair.Section == section) keys.push_back(pair.Key);
    }
    return keys;
}

std::vector<std::string> IniParser2::EnumSections() const { return sections_; }

void IniParser2::AddSetting(std::string_view sectionName, std::string_view settingName,
                            std::optional<std::string> settingValue) {
    // Overwrites an existing pair, whereas a repeated key in parsed text throws.
    keyPairs_.insert_or_assign(PairOf(sectionName, settingName), std::move(settingValue));
}

void IniParser2::AddSetting(std::string_view sectionName, std::string_view settingName) {
    AddSetting(sectionName, settingName, std::nullopt);
}

void IniParser2::DeleteSetting(std::string_view sectionName, std::string_view settingName) {
    keyPairs_.erase(PairOf(sectionName, settingName));
}

std::string IniParser2::GetFullPath(std::string_view dataFolder, std::string_view localPath) {
    std::string path(Trim(dataFolder));
    // "data" with "/a.ini" and "data/" with "a.ini" both give "data/a.ini"; an empty folder gives
    // "/a.ini".
    if (!path.ends_with('/') && !path.ends_with('\\')) path += '/';
    std::string_view local = Trim(localPath);
    if (local.starts_with('/') || local.starts_with('\\')) local.remove_prefix(1);
    return path.append(local);
}

}  // namespace holdout
