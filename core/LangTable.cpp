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
    const bool russianTag = language == "ru" || language.starts_with("ru-") || language.starts_with("ru_") ||
                            language.starts_with("ru.");
    return russianTag || language == "russian" ? "ru" : "en";
}

std::string LangTable::KeyFor(std::string_view number) { return "val" + std::string(number); }

std::string LangTable::KeyFor(std::int32_t number) { return "val" + std::to_string(number); }

std::string LangTable::Text(const IniParser2& language, std::string_view lang_os, std::string_view key) {
    return language.GetSetting(lang_os, key).value_or(std::string());
}

}  // namespace holdout
