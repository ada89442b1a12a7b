#include "DecimalForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "NearestDouble.h"

namespace {

struct TFormCase {
    const char* Name;
    TExtended Value;
    const char* DigitText;
    int DecimalExponent;
    bool IsNegative;
};

// A failing row is named, not dumped as bytes.
void PrintTo(const TFormCase& row, std::ostream* out) {
    *out << row.Name;
}

class DecimalFormTest : public testing::TestWithParam<TFormCase> {};

TEST_P(DecimalFormTest, RoundsTheEighteenDigitFigure) {
    const TFormCase& row = GetParam();
    const TDecimalForm form = ToDecimalForm(row.Value);
    EXPECT_EQ(form.DigitText, row.DigitText);
    EXPECT_EQ(form.DecimalExponent, row.DecimalExponent);
    EXPECT_EQ(form.IsNegative, row.IsNegative);
}

// Each comment follows the value through the 80-bit steps: the estimated
// exponent E, x = |value| * 10^(18 - E) as the scaling leaves it, the rounded
// 18-digit figure, and the 15 digits kept by the 16th digit of that figure.
const TFormCase kBorderlineFigures[] = {
    // Exactly 0.112734133153297499951...; E -1, x = 1127341331532974999.5 rounds
    // to ...975000 >= 10^18, so x / 10 and E 0: figure 112734133153297500.
    // 16th digit 5 rounds up, though the exact value's 16th-18th digits are 499.
    {"FigureEndingIn500RoundsUp", NearestDouble("0.1127341331532975"), "112734133153298", 0, false},
    // Exactly 1299.82786639908499637...; E 4, x = 129982786639908499.640625,
    // figure ...908500: up to ...909, where the exact value would give ...908.
    {"FigureRoundedUpTo500RoundsUpAgain", NearestDouble("1299.827866399085"), "129982786639909", 4,
     false},
    // Exactly 1.22929494298247499468...e-11, exactly rounded figure ...247499.
    // E -11, x = 1229294942982474994.625 rounds to ...4995 >= 10^18; x / 10 =
    // 122929494298247499.5 is a tie, to even ...247500: up to ...248.
    {"EightyBitStepsMakeTheFigure500", NearestDouble("1.229294942982475e-11"), "122929494298248",
     -10, false},
    // Total the double nearest 784.498 (784.49800000000004729...), Count 9.
    // 80-bit quotient 87.1664444444444449696...: figure 871664444444444497, 16th
    // digit 4, down. Rounded to double first it is 87.1664444444444512782...:
    // figure ...444513, 16th digit 5, up. The mean must not pass through double.
    {"MeanKeptIn80Bits", TExtended{NearestDouble("784.498")} / TExtended{9}, "871664444444444", 2,
     false},
    {"MeanRoundedToDouble", NearestDouble("784.498") / 9, "871664444444445", 2, false},
    // 2^-1074 = 4.94065645841246544176...e-324; E -323 is right, figure
    // 494065645841246544, 16th digit 5: up.
    {"SmallestDenormal", std::numeric_limits<double>::denorm_min(), "494065645841247", -323, false},
    // (2 - 2^-52) * 2^1023 = 1.79769313486231570814...e308; E 308 is one low:
    // x = 1797693134862315708.25 rounds to ...708 >= 10^18, x / 10 and E 309,
    // figure 179769313486231571, 16th digit 5: up.
    {"LargestDouble", std::numeric_limits<double>::max(), "179769313486232", 309, false},
    // 999999999999999.5: figure 999999999999999500; every nine turns ten and
    // the carry runs past the first digit: "1", E one higher.
    {"CarryPastFirstDigit", 999999999999999.5, "1", 16, false},
    {"NegativeKeepsItsSign", NearestDouble("-1234.5678"), "12345678", 4, true},

    // Estimate one too high: binary exponent -681 gives floor(-681 * 19728 /
    // 2^16) + 1 = -204, though 2^-681 = 9.967...e-206 has decimal exponent -205.
    // x = 99671949510975675.36 < 10^17, so the figure 099671949510975675 keeps
    // its leading zero, and 15 digits hold 14 significant ones.
    {"TwoToMinus681KeepsEstimateOneHigh", std::ldexp(1.0, -681), "099671949510976", -204, false},
    // 9.99000000000000003383...e-206, figure 099900000000000003: "0999".
    {"JustBelowTenToMinus205KeepsEstimateOneHigh", NearestDouble("9.99e-206"), "0999", -204, false},
    // 9.95000000000000009148...e-265, binary exponent -877: E -263, one high;
    // figure 099500000000000009: "0995".
    {"JustBelowTenToMinus264KeepsEstimateOneHigh", NearestDouble("9.95e-265"), "0995", -263, false},
    // The next double below 2^-681 has binary exponent -682: E -205, right.
    {"BelowTwoToMinus681EstimateIsRight", std::nextafter(std::ldexp(1.0, -681), 0.0),
     "996719495109757", -205, false},
    // The double nearest 10^-205 lies above it (1.00000000000000000108...e-205):
    // E -204 is right, no leading zero.
    {"TenToMinus205EstimateIsRight", NearestDouble("1e-205"), "1", -204, false},
    // The double just below 10^-205 keeps the high estimate; its figure
    // 099999999999999998... rounds up into the leading zero: "1", E unchanged.
    {"CarryIntoLeadingZero", std::nextafter(NearestDouble("1e-205"), 0.0), "1", -204, false},

    // The ends of the 80-bit range: the scaling's largest multipliers.
    {"LargestExtended", std::numeric_limits<TExtended>::max(), "118973149535723", 4933, false},
    {"SmallestNormalExtended", -std::numeric_limits<TExtended>::min(), "336210314311209", -4931,
     true},
};

INSTANTIATE_TEST_SUITE_P(Borderline, DecimalFormTest, testing::ValuesIn(kBorderlineFigures),
                         [](const auto& info) { return info.param.Name; });

// An 80-bit value built from its three fields, for encodings that arithmetic
// never produces.
TExtended FromFields(bool sign, std::uint16_t exponentField, std::uint64_t significand) {
    unsigned char bytes[sizeof(TExtended)] = {};
    const std::uint16_t signAndExponent =
        static_cast<std::uint16_t>((sign ? 0x8000 : 0) | exponentField);
    std::memcpy(bytes, &significand, sizeof significand);
    std::memcpy(bytes + 8, &signAndExponent, sizeof signAndExponent);
    TExtended value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

struct TEncodingCase {
    const char* Name;
    bool Sign;
    std::uint16_t ExponentField;
    std::uint64_t Significand;
    int DecimalExponent;
    bool IsNegative;
};

// A failing row is named, not dumped as bytes.
void PrintTo(const TEncodingCase& row, std::ostream* out) {
    *out << row.Name;
}

class DecimalFormEncodingTest : public testing::TestWithParam<TEncodingCase> {};

TEST_P(DecimalFormEncodingTest, HasNoDigits) {
    const TEncodingCase& row = GetParam();
    const TDecimalForm form =
        ToDecimalForm(FromFields(row.Sign, row.ExponentField, row.Significand));
    EXPECT_EQ(form.DigitText, "");
    EXPECT_EQ(form.DecimalExponent, row.DecimalExponent);
    EXPECT_EQ(form.IsNegative, row.IsNegative);
}

constexpr TEncodingCase kEncodings[] = {
    // Every encoding with exponent field 0 is zero, and zero has no sign.
    {"PositiveZero", false, 0, 0, 0, false},
    {"NegativeZero", true, 0, 0, 0, false},
    {"Denormal", false, 0, 1, 0, false},
    {"NegativeDenormal", true, 0, kIntegerBit - 1, 0, false},
    {"PseudoDenormal", false, 0, kIntegerBit | 1, 0, false},

    {"PositiveInfinity", false, 0x7FFF, kIntegerBit, kInfinityExponent, false},
    {"NegativeInfinity", true, 0x7FFF, kIntegerBit, kInfinityExponent, true},
    // Integer bit clear with exponent field all ones: read as an infinity.
    {"PseudoInfinity", true, 0x7FFF, 0, kInfinityExponent, true},
    {"PseudoNotANumber", false, 0x7FFF, kQuietBit | 5, kInfinityExponent, false},

    // Not-a-number never carries a sign, quiet or signalling alike.
    {"QuietNotANumber", false, 0x7FFF, kIntegerBit | kQuietBit, kNotANumberExponent, false},
    {"NegativeQuietNotANumber", true, 0x7FFF, kIntegerBit | kQuietBit, kNotANumberExponent, false},
    {"SignallingNotANumber", true, 0x7FFF, kIntegerBit | 1, kNotANumberExponent, false},
    // The processor refuses an unnormal as an operand, like a not-a-number.
    {"Unnormal", true, 16383, kQuietBit, kNotANumberExponent, false},
};

INSTANTIATE_TEST_SUITE_P(Encodings, DecimalFormEncodingTest, testing::ValuesIn(kEncodings),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
