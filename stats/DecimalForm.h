// A real's decimal digits and exponent, rounded as the result texts need them.
#pragma once

#include <cstdint>
#include <string>

#include "ExtendedReal.h"

// The decimal form of a real: the value is 0.d1d2...dk x 10^DecimalExponent,
// d1...dk being DigitText. Zero has exponent 0 and no digits; an infinity and
// not-a-number are marked by the two extreme exponents and have no digits.
struct TDecimalForm {
    std::int16_t DecimalExponent = 0;
    bool IsNegative = false;  // false for zero (negative zero too) and not-a-number
    std::string DigitText;    // 1 to 15 digits, no trailing zero; at most 15, so never on the heap
};

inline constexpr std::int16_t kInfinityExponent = 32767;
inline constexpr std::int16_t kNotANumberExponent = -32768;

// The significant digits shown in a result text: the figure is rounded to
// this many (fewer than the 17 read, so a sum's last-place noise is hidden).
inline constexpr int kDigitsShown = 15;

// The value rounded to 15 significant digits, the way the result texts show it:
//   12.5                      -> "125", E 2
//   -0.000123                 -> "123", E -3, negative
//   1/3 (80-bit quotient)     -> "333333333333333", E 0
//   999999999999999.5         -> "1", E 16          (the carry runs past the first digit)
//   +0, -0, pseudo-denormals  -> "", E 0
//   -infinity                 -> "", E 32767, negative
//   not-a-number, any sign    -> "", E -32768
//
// The magnitude is first scaled in 80-bit arithmetic to an 18-digit integer
// figure, and then that figure, not the exact value, is rounded to 15 digits by
// its 16th digit alone. So the double nearest 0.1127341331532975 (a shade
// below it) has the figure 112734133153297500 and gives "112734133153298".
//
// The decimal exponent is estimated from the binary exponent and corrected
// upwards only. Some magnitudes below 10^-205 (from 2^-681 up to 10^-205, from
// 2^-877 up to 10^-264, ...) keep an estimate one too high; their digits then
// begin with a zero and carry one significant digit fewer:
//   2^-681                    -> "099671949510976", E -204
//   9.99e-206                 -> "0999", E -204
//
// An unnormal (exponent field neither 0 nor all ones, integer bit clear) is not
// a number to the processor, and reads as not-a-number here too.
TDecimalForm ToDecimalForm(TExtended value);
