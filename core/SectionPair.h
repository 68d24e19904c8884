#pragma once

#include <cstddef>
#include <string>

namespace holdout {

/// Key of an INI text table: one section and one key, both upper case.
struct SectionPair {
    std::string Section;
    std::string Key;

    bool operator==(const SectionPair&) const = default;

    struct Hash {
        std::size_t operator()(const SectionPair& pair) const noexcept;
    };
};

}  // namespace holdout
