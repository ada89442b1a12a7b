// The 80-bit extended real of the means and result texts.
#pragma once

#include <limits>

// The engine's means and result texts work in the 80-bit extended real of the
// x87: 1 sign bit, 15-bit exponent, 64-bit significand with an explicit integer
// bit. On x86-64 with GCC and Clang that is `long double`; anything else would
// silently change the last digit of some results, so refuse to build instead.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended real (64-bit significand)");
static_assert(std::numeric_limits<long double>::max_exponent == 16384,
              "long double must have the 15-bit exponent of the 80-bit extended real");
static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE binary64");

using TExtended = long double;
