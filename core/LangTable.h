#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/IniParser2.h"

namespace holdout {

/// Interface texts from the "lang" table: one section per language code ("ru", "en"),
/// keys "val" + a decimal number.
class LangTable {
public:
    /// "ru" when the system language is Russian, otherwise "en". Accepts a language name
    /// ("Russian") or a tag ("ru", "ru-RU", "ru_RU.UTF-8"), in any letter case.
    static std::string GetLanguage(std::string_view systemLanguage);

    /// "val" + number.
    static std::string KeyFor(std::string_view number);
    static std::string KeyFor(std::int32_t number);

    /// The text under key in the section lang_os; empty when the section or key is missing
    /// or its line has no value.
    static std::string Text(const IniParser2& language, std::string_view lang_os, std::string_view key);

    /// `text` with %1, %2 ... replaced by the arguments in turn (%10 is not taken for %1).
    static std::string Fill(std::string text, const std::vector<std::string>& args);

    /// Which of three word forms goes with a count in the language: 0 for one, 1 for a few, 2 for
    /// many. Russian: 1, 21, 101 → 0; 2–4, 22–24 → 1; 0, 5–20, 25–30, 111 → 2. English: 1 → 0, else 2.
    static int CountForm(std::string_view lang_os, std::int64_t count);
};

}  // namespace holdout
