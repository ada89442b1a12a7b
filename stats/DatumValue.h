#pragma once

#include <cstdint>

// A datum as the scanner took it, reduced to what decides its value:
//   magnitude = Digits × 10^(Scale + WrittenExponent)
// Digits holds the first 17 significant digits of the mantissa (0 when it has
// no non-zero digit); Scale makes up for the point and for integer digits
// dropped after the 17th; WrittenExponent is what the exponent part wrote,
// saturated far beyond ±340 so that no length of digits can overflow it.
//   "12.5"      -> Digits 125, Scale -1, WrittenExponent 0
//   "0.0012e3"  -> Digits 12,  Scale -4, WrittenExponent 3
//   "123456789012345678901" (21 digits)
//               -> Digits 12345678901234567, Scale 4
struct TScannedDatum {
    std::uint64_t Digits = 0;
    std::int64_t Scale = 0;
    std::int64_t WrittenExponent = 0;
    bool Negative = false;
};

// Significant digits beyond this many are dropped without rounding.
constexpr int kSignificantDigitsKept = 17;
// Written exponents beyond this magnitude decide the value on their own:
// above +340 infinity, below -340 zero, whatever the mantissa.
constexpr std::int64_t kWrittenExponentLimit = 340;

// The double of a scanned datum:
//   no non-zero digit                  -> +0, whatever the sign and exponent
//   written exponent > 340 (< -340)    -> infinity (zero)
//   otherwise Digits × 10^(Scale + WrittenExponent) rounded to the nearest
//   double, ties to even, overflowing to infinity and underflowing to zero
// then a minus sign negates, giving -0 or -inf where the magnitude became so.
double DatumValue(const TScannedDatum& datum);

// The same magnitude (without rules 1 and 2 and the sign) by the standard
// library's correctly rounded conversion alone; DatumValue takes a faster
// exact route where it can and must always agree with this.
double DecimalToDoubleGeneral(std::uint64_t digits, std::int64_t exponent);
