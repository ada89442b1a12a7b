// What single bytes of a data file mean: white space, digits, Ctrl-Z.
#pragma once

// What single bytes of a data file mean to every scan of it.
namespace data_bytes {

// White space separates data: blank, tab, LF, VT, FF, CR.
inline constexpr bool IsWhiteSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The first Ctrl-Z ends the data: neither it nor any later byte is read.
inline constexpr unsigned char kCtrlZ = 0x1A;

}  // namespace data_bytes
