#pragma once

#include <string>
#include <string_view>

#include "ExtendedReal.h"

// Texts for programs to read back, the same under every locale.

// The shortest decimal text that reads back (std::from_chars, strtod in the
// C locale) to the same value, bit for bit: a double as a double, the 80-bit
// mean as an 80-bit value. Non-finite values are inf, -inf and nan.
//   109.75 -> "109.75"     0.1 -> "0.1"     1e300 -> "1e+300"     -0.0 -> "-0"
//   4/3 in 80 bits -> "1.3333333333333333334" (its last bit rounded up)
std::string ShortestText(double value);
std::string ShortestText(TExtended value);

// Every bit visible: a double as a C99 hexadecimal literal, the 80-bit value
// as one of its exact value; inf, -inf and nan for the non-finite.
//   1.5 -> "0x1.8p+0"     -0.0 -> "-0x0p+0"     10/3 (80 bits) -> "0xd.555555555555555p-2"
std::string HexText(double value);
std::string HexText(TExtended value);

// A JSON string, quotes included, of bytes that are meant as UTF-8 (a file
// name, the system's message): valid UTF-8 is kept; '"' and '\' are escaped,
// control bytes (0x00-0x1F, 0x7F) written as \u00XX (\b \t \n \f \r for
// their own); a byte that is not part of valid UTF-8 is written as \udcXX,
// XX its value (the lone low surrogate U+DC00 + XX, as Python's
// "surrogateescape" reads it), so no byte is lost or changed:
//   a"b     -> "a\"b"        数.txt  -> "数.txt"
//   a<LF>b  -> "a\nb"        \xff    -> "\udcff"
std::string JsonString(std::string_view bytes);

// A field of tab-separated values: '\' as \\, a tab as \t, a line feed as \n,
// a carriage return as \r; every other byte as it is. So no field breaks a
// row or spills into the next column, and the field reads back exactly.
std::string TsvField(std::string_view bytes);

// A datum as written, for a person on a terminal: the printable ASCII bytes
// (0x21-0x7E) as they are, except '\', and every other byte as \xHH:
//   1,5 -> "1,5"     \xef\xbc\x91 -> "\xef\xbc\x91"     a\b -> "a\x5cb"
std::string VisibleBytes(std::string_view bytes);
