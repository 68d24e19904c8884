/*
 * Settles on "ru" or "en", either from an explicit code or from the locale variables. Explicit
 * codes go through the strict Parse, while locale values go to the more lenient
 * LangTable::GetLanguage.
 */
#include "core/Language.h"

#include "core/LangTable.h"

#include <cstdlib>
#include <stdexcept>

namespace holdout {

namespace {

// Turns an unset variable into an empty view, since a string_view must not be built from null.
std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

Language::Language(std::string_view code) {
    auto parsed = Parse(code);
    if (!parsed) throw std::invalid_argument("unknown language '" + std::string(code) + "' (ru or en)");
    code_ = *parsed;
}

std::optional<std::string> Language::Parse(std::string_view option) {
    if (option == "ru" || option == "RU" || option == "Ru") return "ru";
    if (option == "en" || option == "EN" || option == "En") return "en";
    return std::nullopt;
}

std::string Language::FromEnvironment() { return FromLocale(Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG")); }

std::string Language::FromLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang) {
    for (std::string_view v : {lcAll, lcMessages, lang}) {
        // The first non-empty value decides alone: LC_ALL "C" gives "en" even when LANG is
        // "ru_RU.UTF-8".
        if (!v.empty()) return LangTable::GetLanguage(v);
    }
    return "en";
}

}  // namespace holdout
