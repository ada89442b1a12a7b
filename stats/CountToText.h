// The count box's text.
#pragma once

#include <cstdint>
#include <string>

// The text of the count box: plain decimal, "-" for a negative count, no
// grouping, no leading zeros, the same in every locale. Never fails.
//   0                     -> "0"
//   2147483647            -> "2147483647"
//   -2147483648           -> "-2147483648"
//   -9223372036854775808  -> "-9223372036854775808"
std::string CountToText(std::int64_t count);
