#include "core/SectionPair.h"

#include <functional>

namespace holdout {

std::size_t SectionPair::Hash::operator()(const SectionPair& pair) const noexcept {
    const std::size_t section = std::hash<std::string>{}(pair.Section);
    const std::size_t key = std::hash<std::string>{}(pair.Key);
    // Mix so that ("AB", "C") and ("A", "BC") land apart.
    return section ^ (key + 0x9e3779b97f4a7c15ULL + (section << 6) + (section >> 2));
}

}  // namespace holdout
