/*
 * Picks the interface language, builds "val" keys, reads texts through IniParser2 and prepares
 * them for display. The functions are static and keep no state, so callers pass the parsed table
 * and language code each time.
 */
#include "core/LangTable.h"

#include <string>

namespace holdout {

namespace {

std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

}  // namespace

std::string LangTable::GetLanguage(std::string_view systemLanguage) {
    const std::string language = Lower(systemLanguage);
    // "ru" must stand alone or be followed by a separator, so a longer word such as "run" does not
    // match.
    const bool russianTag = language == "ru" || language.starts_with("ru-") || language.starts_with("ru_") ||
                            language.starts_with("ru.");
    return russianTag || language == "russian" ? "ru" : "en";
}

std::string LangTable::KeyFor(std::string_view number) { return "val" + std::string(number); }

std::string LangTable::KeyFor(std::int32_t number) { return "val" + std::to_string(number); }

std::string LangTable::Text(const IniParser2& language, std::string_view lang_os, std::string_view key) {
    return language.GetSetting(lang_os, key).value_or(std::string());
}

std::string LangTable::Fill(std::string text, const std::vector<std::string>& args) {
    // Goes from the highest mark down, so "%10" is replaced before "%1" could match its first two
    // characters.
    for (std::size_t i = args.size(); i-- > 0;) {
        const std::string mark = "%" + std::to_string(i + 1);
        // The search resumes after the inserted text, so an argument containing its own mark
        // cannot loop forever.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size())) {
            text.replace(at, mark.size(), args[i]);
        }
    }
    return text;
}

int LangTable::CountForm(std::string_view lang_os, std::int64_t count) {
    const std::int64_t n = count < 0 ? -count : count;
    if (lang_os != "ru") return n == 1 ? 0 : 2;
    const std::int64_t lastTwo = n % 100;
    const std::int64_t last = n % 10;
    // 21 gives form 0, but 11 and 111 have 11 as their last two digits and fall through to 2.
    if (last == 1 && lastTwo != 11) return 0;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return 1;
    return 2;
}

}  // namespace holdout
