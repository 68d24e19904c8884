#pragma once

#include <cstring>
#include <type_traits>

namespace holdout {

/// The same bits as another type of the same size (a float's as an integer and back), as std::bit_cast does;
/// the browser build's standard library has no std::bit_cast.
template <class To, class From>
To BitCopy(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace holdout
