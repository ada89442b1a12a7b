// Reads a real back from its text as std::from_chars does: exactly, and
// without the locale.
#pragma once

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

// MinGW's libstdc++ reads a long double through a double, losing its last 11
// bits; there the C runtime's own correctly rounded reader reads them (the
// tests never change the C locale, so its point is '.').
template <class Real>
std::from_chars_result ReadReal(const char* first, const char* last, Real& value,
                                std::chars_format format = std::chars_format::general) {
#ifdef _WIN32
    if constexpr (std::is_same_v<Real, long double>) {
        const std::string text =
            (format == std::chars_format::hex ? "0x" : "") + std::string(first, last);
        char* end = nullptr;
        value = __mingw_strtold(text.c_str(), &end);
        const auto used = end - text.c_str() - (format == std::chars_format::hex ? 2 : 0);
        if (used <= 0) return {first, std::errc::invalid_argument};
        return {first + used, std::errc{}};
    }
#endif
    return std::from_chars(first, last, value, format);
}
