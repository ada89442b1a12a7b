/*
 * Cuts the bytes at the first Ctrl-Z, then walks the rest with a single index, splitting each
 * datum into sign, digit runs and exponent before ValueOf turns the parts into a double. The walk
 * ends at the end of the bytes or at the first datum that breaks the syntax; data found before
 * that stay in the result.
 */
#include "ReferenceScan.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace {

constexpr char kCtrlZ = '\x1a';
constexpr int kKeptDigits = 17;
constexpr long long kDecidingExponent = 340;

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The datum's text split into its parts by the syntax.
struct TDatumParts {
    bool Negative = false;
    std::string_view IntegerDigits;
    std::string_view FractionDigits;
    bool NegativeExponent = false;
    std::string_view ExponentDigits;
};

void ValueOf(const TDatumParts& parts, TReferenceDatum& datum) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double sign = parts.Negative ? -1.0 : 1.0;
    datum.Digits = 0;
    datum.Exponent = 0;

    const std::string mantissa =
        std::string(parts.IntegerDigits) + std::string(parts.FractionDigits);
    const std::size_t firstSignificant = mantissa.find_first_not_of('0');
    if (firstSignificant == std::string::npos) {
        datum.Value = 0.0;  // positive whatever the sign
        return;
    }
    long long written = 0;
    for (char c : parts.ExponentDigits) {
        // Stops growing once past 340, so it never exceeds 3409 and a long run of exponent digits
        // cannot overflow.
        if (written <= kDecidingExponent) written = written * 10 + (c - '0');
    }
    if (parts.NegativeExponent) written = -written;
    // The written exponent decides here, whatever nonzero digits precede it: 0.001e341 gives
    // infinity, although it equals 1e338.
    if (written > kDecidingExponent) {
        datum.Value = sign * kInfinity;
        return;
    }
    if (written < -kDecidingExponent) {
        datum.Value = sign * 0.0;
        return;
    }
    const std::string kept = mantissa.substr(firstSignificant, kKeptDigits);
    // 0.<significant digits> x 10^(integer digits from the first significant one on)
    const long long pointPlace = static_cast<long long>(parts.IntegerDigits.size()) -
                                 static_cast<long long>(firstSignificant);
    // 12.5e3 keeps 125 with the point after 2 digits, so 2 - 3 + 3 = 2 and the magnitude is 125 x
    // 10^2; 0.05 has pointPlace 1 - 2 = -1 and gives 5 x 10^-2.
    datum.Exponent = pointPlace - static_cast<long long>(kept.size()) + written;
    datum.Digits = std::stoull(kept);

    const std::string text = kept + "e" + std::to_string(datum.Exponent);
    double magnitude = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error == std::errc::result_out_of_range) {
        // from_chars reports overflow and underflow alike and leaves magnitude as it was. The
        // number is 0.1 to 1 times 10^(pointPlace + written), so the sign of that power tells
        // which it was.
        magnitude = pointPlace + written > 0 ? kInfinity : 0.0;
    }
    datum.Value = sign * magnitude;
}

}  // namespace

TReferenceScan ScanReference(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find(kCtrlZ));
    TReferenceScan scan;
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    auto digitsFrom = [&](std::size_t from) {
        while (i < n && IsDigit(bytes[i])) ++i;
        return bytes.substr(from, i - from);
    };
    for (;;) {
        while (i < n && IsWhiteSpace(bytes[i])) ++i;
        if (i == n) return scan.Last = rrEnd, scan;

        TDatumParts parts;
        const std::size_t begin = i;
        scan.BadBegin = begin;
        if (bytes[i] == '+' || bytes[i] == '-') parts.Negative = bytes[i++] == '-';
        parts.IntegerDigits = digitsFrom(i);
        if (i < n && bytes[i] == '.') {
            ++i;
            parts.FractionDigits = digitsFrom(i);
        }
        if (parts.IntegerDigits.empty() && parts.FractionDigits.empty()) {
            // A lone sign or point cut off by the end of the data counts as the end, not as bad:
            // "5 -" gives 5 and rrEnd.
            scan.Last = i == n ? rrEnd : rrBad;
            return scan;
        }
        if (i < n && (bytes[i] == 'e' || bytes[i] == 'E')) {
            ++i;
            if (i < n && (bytes[i] == '+' || bytes[i] == '-'))
                parts.NegativeExponent = bytes[i++] == '-';
            if (i == n) return scan.Last = rrEnd, scan;
            if (!IsDigit(bytes[i])) return scan.Last = rrBad, scan;
            parts.ExponentDigits = digitsFrom(i);
        }
        // No white space is demanded after a datum: 1.5.5 reads as 1.5 and then 0.5.
        TReferenceDatum datum{begin, i, 0.0, 0, 0};
        ValueOf(parts, datum);
        scan.Data.push_back(datum);
    }
}
