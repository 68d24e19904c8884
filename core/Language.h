#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace holdout {

/// The language the interface speaks, "ru" or "en". Set as a world service, it is the program's
/// choice (its --lang option) and wins over the system's locale.
class Language {
public:
    /// Throws std::invalid_argument for anything but "ru" or "en" (see Parse).
    explicit Language(std::string_view code);
    const std::string& code() const { return code_; }

    /// "ru" or "en" from what a user typed ("ru", "RU", "en"); nullopt for anything else.
    static std::optional<std::string> Parse(std::string_view option);
    /// "ru" when the system's locale is Russian, otherwise "en": the first of LC_ALL,
    /// LC_MESSAGES and LANG that is set and not empty decides.
    static std::string FromEnvironment();
    /// The same decision from the three values ("" for unset).
    static std::string FromLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);

private:
    std::string code_;
};

}  // namespace holdout
