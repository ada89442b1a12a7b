#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

#include "ExtendedReal.h"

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

// The significant digits of a datum that are read: digits beyond this many are
// dropped without rounding (they still count for the datum's magnitude). 17
// digits tell any two doubles apart.
constexpr int kDigitsRead = 17;
// Written exponents beyond this magnitude decide the value on their own:
// above +340 infinity, below -340 zero, whatever the mantissa.
constexpr std::int64_t kWrittenExponentLimit = 340;

// The double of a scanned datum:
//   no non-zero digit                  -> +0, whatever the sign and exponent
//   written exponent > 340 (< -340)    -> infinity (zero)
//   otherwise Digits × 10^(Scale + WrittenExponent) rounded to the nearest
//   double, ties to even, overflowing to infinity and underflowing to zero
// then a minus sign negates, giving -0 or -inf where the magnitude became so.
inline double DatumValue(const TScannedDatum& datum);

// The same magnitude (without rules 1 and 2 and the sign) by the standard
// library's correctly rounded conversion alone; DatumValue takes a faster
// exact route where it can and must always agree with this.
double DecimalToDoubleGeneral(std::uint64_t digits, std::int64_t exponent);

// ---------------------------------------------------------------------------

namespace datum_value_detail {

// Powers of ten that a double holds exactly: 10^22 = 2^22 · 5^22 and 5^22 < 2^53.
inline constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr std::int64_t kLargestExactPower = 22;
inline constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;

// Powers of ten that the 80-bit format holds exactly: 5^27 < 2^64.
inline constexpr TExtended kExactPowersExtended[] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
inline constexpr std::int64_t kLargestExactPowerExtended = 27;

// Whether an 80-bit value in the normal range of doubles lies exactly halfway
// between two neighbouring doubles: its 11 significand bits below the 53 of a
// double are 100 0000 0000.
inline bool IsDoubleMidpoint(TExtended value) {
    std::uint64_t significand;
    std::memcpy(&significand, &value, sizeof significand);
    return (significand & 0x7FF) == 0x400;
}

inline double Magnitude(std::uint64_t digits, std::int64_t exponent) {
    // Both factors exact doubles: one IEEE operation rounds the exact result
    // once, correctly.
    if (digits <= kLargestExactInteger && exponent >= -kLargestExactPower &&
        exponent <= kLargestExactPower) {
        const double d = static_cast<double>(digits);
        return exponent >= 0 ? d * kExactPowers[exponent] : d / kExactPowers[-exponent];
    }
    // 17 digits and 10^27 are exact in 80 bits, so one 80-bit operation gives
    // the exact result rounded to 64 bits. Rounding that on to 53 bits gives
    // the correctly rounded double unless it landed exactly on a midpoint
    // between two doubles (only then can the first rounding have decided the
    // second); that rare case goes the general way. Magnitudes stay within
    // 1e-27 .. 1e44 here, far inside the normal range.
    if (exponent >= -kLargestExactPowerExtended && exponent <= kLargestExactPowerExtended) {
        const TExtended d = static_cast<TExtended>(digits);
        const TExtended r = exponent >= 0 ? d * kExactPowersExtended[exponent]
                                          : d / kExactPowersExtended[-exponent];
        if (!IsDoubleMidpoint(r)) return static_cast<double>(r);
    }
    return DecimalToDoubleGeneral(digits, exponent);
}

}  // namespace datum_value_detail

inline double DatumValue(const TScannedDatum& datum) {
    if (datum.Digits == 0) return 0.0;
    double magnitude;
    if (datum.WrittenExponent > kWrittenExponentLimit) {
        magnitude = std::numeric_limits<double>::infinity();
    } else if (datum.WrittenExponent < -kWrittenExponentLimit) {
        magnitude = 0.0;
    } else {
        magnitude =
            datum_value_detail::Magnitude(datum.Digits, datum.Scale + datum.WrittenExponent);
    }
    return datum.Negative ? -magnitude : magnitude;
}
