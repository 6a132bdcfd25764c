// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Included before every source of the WebAssembly build (-include): supplies the
// two C++20 library pieces that libc++ 13 lacks, under their standard names, so that
// the sources stay written against the standard.

#include <charconv>
#include <cstring>
#include <type_traits>

#include "web/compat/double_chars.h"

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    return korvan::compat::doubleToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return korvan::compat::doubleToChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    return korvan::compat::doubleToChars(first, last, value, format, precision);
}

}  // namespace std
#endif
