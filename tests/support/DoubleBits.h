#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

// A double's bits, so that tests compare values exactly (the sign of a zero
// included), and its hexadecimal literal for the failure messages.
inline std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

inline std::string Hex(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}
