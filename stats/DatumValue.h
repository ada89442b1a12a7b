// A scanned datum's value: the fast exact conversion and its general fallback.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

#include "fast_float/fast_float.h"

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
// The same double by a route for data written in full (see MagnitudeByStep).
inline double LongDatumValue(const TScannedDatum& datum);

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

// The Eisel-Lemire step: digits × 10^exponent (any exponent, digits not 0)
// multiplied out with a 128-bit power of ten. Returns the correctly rounded
// double (0 or infinity beyond the range) where the step can tell it, as the
// fields of a double: the exponent field `power2` and the 52 fraction bits
// `mantissa`; `power2` is negative in the rare cases where it cannot tell.
// It is fast_float's compute_float, the step its from_chars takes for up to
// 19 digits, which the library does not document as an entry of its own:
// tests/EiselLemireStepTest.cpp holds it to the library's documented
// from_chars, so that another version of the library cannot change a value
// unnoticed.
//   12345678901234567, -16  -> the fields of 1.2345678901234567
//   1, 23                   -> those of 0x1.52d02c7e14af6p76 (10^23 is a tie: to even)
inline fast_float::adjusted_mantissa EiselLemireStep(std::uint64_t digits, std::int64_t exponent) {
    return fast_float::compute_float<fast_float::binary_format<double>>(exponent, digits);
}

// The double whose fields a step that could tell gave.
inline double SteppedDouble(const fast_float::adjusted_mantissa& rounded) {
    return std::bit_cast<double>(rounded.mantissa |
                                 (static_cast<std::uint64_t>(rounded.power2) << 52));
}

// The magnitude by the Eisel-Lemire step where it can tell, the rare rest the
// general way. Magnitude takes it after its exact route. Data written in full
// (16 or 17 digits) take it for every mantissa: the exact route would be
// taken by some of them and not by others, in no order a processor could
// predict, and one route for all costs less than the branch between the two
// (long data: 0.95 of the time). Both routes give the correctly rounded double.
inline double MagnitudeByStep(std::uint64_t digits, std::int64_t exponent) {
    const fast_float::adjusted_mantissa rounded = EiselLemireStep(digits, exponent);
    if (rounded.power2 >= 0) [[likely]]
        return SteppedDouble(rounded);
    return DecimalToDoubleGeneral(digits, exponent);
}

inline double Magnitude(std::uint64_t digits, std::int64_t exponent) {
    // Both factors exact doubles: one IEEE operation rounds the exact result
    // once, correctly.
    if (digits <= kLargestExactInteger && exponent >= -kLargestExactPower &&
        exponent <= kLargestExactPower) {
        const double d = static_cast<double>(digits);
        return exponent >= 0 ? d * kExactPowers[exponent] : d / kExactPowers[-exponent];
    }
    // Any other mantissa of up to 17 digits: the Eisel-Lemire step where it
    // can tell, the rare rest the general way.
    return MagnitudeByStep(digits, exponent);
}

// The rules of DatumValue around a magnitude of the digits and the power.
template <double (*MagnitudeOf)(std::uint64_t, std::int64_t)>
inline double ValueByRules(const TScannedDatum& datum) {
    if (datum.Digits == 0) return 0.0;
    double magnitude;
    if (datum.WrittenExponent > kWrittenExponentLimit) {
        magnitude = std::numeric_limits<double>::infinity();
    } else if (datum.WrittenExponent < -kWrittenExponentLimit) {
        magnitude = 0.0;
    } else {
        magnitude = MagnitudeOf(datum.Digits, datum.Scale + datum.WrittenExponent);
    }
    // The sign bit set without a branch: a third of the data of a file may
    // be negative, in no order the processor could predict.
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) |
                                 (static_cast<std::uint64_t>(datum.Negative) << 63));
}

}  // namespace datum_value_detail

inline double DatumValue(const TScannedDatum& datum) {
    return datum_value_detail::ValueByRules<datum_value_detail::Magnitude>(datum);
}

inline double LongDatumValue(const TScannedDatum& datum) {
    return datum_value_detail::ValueByRules<datum_value_detail::MagnitudeByStep>(datum);
}
