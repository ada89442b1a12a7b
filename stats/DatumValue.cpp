#include "DatumValue.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

// Powers of ten that a double holds exactly: 10^22 < 2^53 · 2^22 is the last.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::int64_t kLargestExactPower = 22;
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;

// Any Digits (below 10^17) times 10^400 is beyond the largest double, and
// times 10^-400 below half the smallest subnormal; clamping to this range
// keeps the text short without changing the rounded result.
constexpr std::int64_t kDecisiveExponent = 400;

}  // namespace

double DecimalToDoubleGeneral(std::uint64_t digits, std::int64_t exponent) {
    if (exponent > kDecisiveExponent) exponent = kDecisiveExponent;
    if (exponent < -kDecisiveExponent) exponent = -kDecisiveExponent;
    // "<up to 20 digits>e<sign and up to 3 digits>"
    char text[32];
    char* end = std::to_chars(text, text + 20, digits).ptr;
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text, exponent).ptr;
    double value = 0.0;
    auto [ptr, error] = std::from_chars(text, end, value);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when it rounds to zero or beyond
        // the largest double; with at most 17 digits the exponent tells which.
        return exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

double DatumValue(const TScannedDatum& datum) {
    if (datum.Digits == 0) return 0.0;
    double magnitude;
    if (datum.WrittenExponent > kWrittenExponentLimit) {
        magnitude = std::numeric_limits<double>::infinity();
    } else if (datum.WrittenExponent < -kWrittenExponentLimit) {
        magnitude = 0.0;
    } else {
        const std::int64_t exponent = datum.Scale + datum.WrittenExponent;
        // Both factors are exact doubles, so one IEEE multiplication or
        // division rounds the exact product or quotient once: correctly.
        if (datum.Digits <= kLargestExactInteger && exponent >= -kLargestExactPower &&
            exponent <= kLargestExactPower) {
            const double digits = static_cast<double>(datum.Digits);
            magnitude = exponent >= 0 ? digits * kExactPowersOfTen[exponent]
                                      : digits / kExactPowersOfTen[-exponent];
        } else {
            magnitude = DecimalToDoubleGeneral(datum.Digits, exponent);
        }
    }
    return datum.Negative ? -magnitude : magnitude;
}
