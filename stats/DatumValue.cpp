// The general conversion of a scanned datum, for what the fast one hands on.
#include "DatumValue.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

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
