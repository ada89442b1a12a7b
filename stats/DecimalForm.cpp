// Finding a real's decimal digits and exponent, exactly.
#include "DecimalForm.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

static_assert(std::endian::native == std::endian::little,
              "the 80-bit fields are read from little-endian bytes");

#include "PowersOfTen.inc"

// The figure that the value is scaled to before rounding to 15 digits.
constexpr int kFigureDigits = 18;
constexpr TExtended kFigureLimit = 1e18L;  // 10^kFigureDigits, exact in 80 bits

constexpr int kExponentBias = 16383;
constexpr std::uint16_t kMaximumExponentField = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

struct TExtendedFields {
    bool Sign;
    std::uint16_t ExponentField;
    std::uint64_t Significand;  // with its explicit integer bit on top
};

TExtendedFields SplitFields(TExtended value) {
    // Bytes 0-7 hold the significand, bytes 8-9 the sign and the exponent; the
    // rest of the long double is padding.
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    std::uint64_t significand;
    std::memcpy(&significand, bytes, sizeof significand);
    std::uint16_t signAndExponent;
    std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
    return {(signAndExponent & 0x8000) != 0,
            static_cast<std::uint16_t>(signAndExponent & kMaximumExponentField), significand};
}

// x * 10^n in up to three 80-bit multiplications (or divisions), each rounded
// to nearest. The last digit of some figures depends on exactly this chain of
// roundings, so the steps are never merged into one power. |n| stays below
// 5120: the largest finite 80-bit magnitude needs n = -4915, the smallest
// normal one n = 4949, so the high table's index never passes 9.
TExtended ScaleByPowerOfTen(TExtended x, int n) {
    if (n == 0) return x;
    const int magnitude = n < 0 ? -n : n;
    const TExtended low = kLowPowersOfTen[magnitude % 32];
    const int middleIndex = (magnitude / 32) % 16;
    const int highIndex = magnitude / 512;
    if (n > 0) {
        x *= low;
        if (middleIndex != 0) x *= kMiddlePowersOfTen[middleIndex];
        if (highIndex != 0) x *= kHighPowersOfTen[highIndex];
    } else {
        x /= low;
        if (middleIndex != 0) x /= kMiddlePowersOfTen[middleIndex];
        if (highIndex != 0) x /= kHighPowersOfTen[highIndex];
    }
    return x;
}

// floor(binaryExponent * log10(2)) + 1 with log10(2) taken as 19728 / 2^16,
// which is a little low: the result is the decimal exponent, or one less for
// large magnitudes, or one more for some tiny ones (from 2^-681 up to 10^-205,
// from 2^-877 up to 10^-264, and further ranges below the smallest double).
int EstimateDecimalExponent(int binaryExponent) {
    const std::int32_t product = binaryExponent * 19728;
    return (product >> 16) + 1;  // arithmetic shift: rounds towards minus infinity
}

}  // namespace

TDecimalForm ToDecimalForm(TExtended value) {
    const TExtendedFields fields = SplitFields(value);
    if (fields.ExponentField == 0) return {};  // zero, of either sign or any significand
    if (fields.ExponentField == kMaximumExponentField) {
        const bool isInfinity =
            (fields.Significand & ~kIntegerBit) == 0 || (fields.Significand & kIntegerBit) == 0;
        if (isInfinity) return {kInfinityExponent, fields.Sign, {}};
        return {kNotANumberExponent, false, {}};
    }
    if ((fields.Significand & kIntegerBit) == 0) return {kNotANumberExponent, false, {}};

    int exponent = EstimateDecimalExponent(fields.ExponentField - kExponentBias);
    TExtended figure =
        std::nearbyint(ScaleByPowerOfTen(std::fabs(value), kFigureDigits - exponent));
    if (figure >= kFigureLimit) {  // the estimate was one too low
        figure /= 10;
        ++exponent;
    }
    // Below 10^18 < 2^63 the rounded figure converts exactly.
    std::uint64_t integerFigure = static_cast<std::uint64_t>(std::nearbyint(figure));

    char digits[kFigureDigits];
    for (int i = kFigureDigits - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + integerFigure % 10);
        integerFigure /= 10;
    }

    // Round to 15 digits by the 16th alone: the 17th and 18th were already
    // rounded into the figure and are not looked at again.
    int length = kDigitsShown;
    if (digits[kDigitsShown] >= '5') {
        while (length > 0 && digits[length - 1] == '9') --length;  // a nine turns ten: dropped
        if (length == 0) {
            digits[0] = '1';
            length = 1;
            ++exponent;
        } else {
            ++digits[length - 1];
        }
    } else {
        while (length > 0 && digits[length - 1] == '0') --length;
    }
    return {static_cast<std::int16_t>(exponent), fields.Sign,
            std::string(digits, static_cast<std::size_t>(length))};
}
