#pragma once

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

// The double nearest to a decimal text (ties to even), read without any locale,
// so that a test's input is exactly the double the text names.
inline double NearestDouble(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        throw std::invalid_argument("not a decimal number: " + std::string(text));
    return value;
}
