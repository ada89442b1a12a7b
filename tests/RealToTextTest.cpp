#include "RealToText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "DecimalForm.h"
#include "NearestDouble.h"
#include "support/ReadReal.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

struct TTextCase {
    const char* Name;
    TExtended Value;
    char Separator;
    const char* Text;
};

// A failing row is named, not dumped as bytes.
void PrintTo(const TTextCase& row, std::ostream* out) {
    *out << row.Name;
}

class RealToTextTest : public testing::TestWithParam<TTextCase> {};

TEST_P(RealToTextTest, WritesTheResultText) {
    const TTextCase& row = GetParam();
    EXPECT_EQ(RealToText(row.Value, row.Separator), row.Text);
}

const TTextCase kEdgeCases[] = {
    {"Zero", 0.0, '.', "0"},
    {"NegativeZero", -0.0, '.', "0"},
    {"One", 1.0, '.', "1"},
    {"MinusOne", -1.0, '.', "-1"},
    {"Half", 0.5, '.', "0.5"},
    {"Hundred", 100.0, '.', "100"},
    {"TwelveAndAHalf", 12.5, '.', "12.5"},
    {"NegativeWithFourDecimals", NearestDouble("-1234.5678"), '.', "-1234.5678"},
    {"OneTenth", NearestDouble("0.1"), '.', "0.1"},
    // 0.1 + 0.2 = 0.300000000000000044408...: figure 300000000000000044.
    {"SumOfOneTenthAndTwoTenths", NearestDouble("0.1") + NearestDouble("0.2"), '.', "0.3"},
    // 2.67499999999999982236...: figure 267499999999999982, 16th digit 9: up.
    {"JustBelowTwoPoint675", NearestDouble("2.675"), '.', "2.675"},
    {"Pi", NearestDouble("3.141592653589793"), '.', "3.14159265358979"},
    {"OneThirdIn80Bits", TExtended{1} / TExtended{3}, '.', "0.333333333333333"},
    {"TwoThirdsIn80Bits", TExtended{2} / TExtended{3}, '.', "0.666666666666667"},
    {"TenThirdsIn80Bits", TExtended{10} / TExtended{3}, '.', "3.33333333333333"},
    {"TenToThe14", 1e14, '.', "100000000000000"},
    {"FifteenDigitInteger", 123456789012345.0, '.', "123456789012345"},
    {"FifteenNines", 999999999999999.0, '.', "999999999999999"},
    // Rounds to 10^15, which has 16 integer digits: scientific.
    {"FifteenNinesAndAHalf", 999999999999999.5, '.', "1E15"},
    {"TenToThe15", 1e15, '.', "1E15"},
    {"SixteenDigitInteger", 1234567890123456.0, '.', "1.23456789012346E15"},
    {"TenToThe21", 1e21, '.', "1E21"},
    {"OnePointFiveTimesTenToThe300", NearestDouble("1.5e300"), '.', "1.5E300"},
    // 1.79769313486231570814...e308: figure 179769313486231571, 16th digit 5: up.
    {"LargestDouble", std::numeric_limits<double>::max(), '.', "1.79769313486232E308"},
    {"OneThousandth", NearestDouble("0.001"), '.', "0.001"},
    {"OneTenThousandth", NearestDouble("0.0001"), '.', "0.0001"},
    // 0.0000999999999999999912...: rounds up to 10^-4, which is still fixed.
    {"LargestDoubleBelowOneTenThousandth", std::nextafter(NearestDouble("0.0001"), 0.0), '.',
     "0.0001"},
    {"SmallFixed", NearestDouble("0.0001234"), '.', "0.0001234"},
    {"OneHundredThousandth", NearestDouble("0.00001"), '.', "1E-5"},
    {"SmallScientific", NearestDouble("0.00001234"), '.', "1.234E-5"},
    {"NegativeSmallFixed", NearestDouble("-0.000123"), '.', "-0.000123"},
    {"NegativeScientific", NearestDouble("-2.5e-10"), '.', "-2.5E-10"},
    // 4.94065645841246544176...e-324: figure 494065645841246544, 16th digit 5: up.
    {"SmallestDenormal", std::numeric_limits<double>::denorm_min(), '.', "4.94065645841247E-324"},
    {"PositiveInfinity", kInfinity, '.', "INF"},
    {"NegativeInfinity", -kInfinity, '.', "-INF"},
    {"NotANumber", kNotANumber, '.', "NAN"},
    {"NegativeNotANumber", std::copysign(kNotANumber, -1.0), '.', "NAN"},

    {"CommaFixed", 12.5, ',', "12,5"},
    {"CommaBelowOne", NearestDouble("0.001"), ',', "0,001"},
    {"CommaScientific", NearestDouble("1.5e300"), ',', "1,5E300"},
    // "-" + 15 digits + "E-4932": the longest text there is.
    {"LongestText", -std::numeric_limits<TExtended>::min(), '.', "-3.36210314311209E-4932"},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, RealToTextTest, testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return info.param.Name; });

// The 15 digits come from an 18-digit figure, not from the exact value; see
// DecimalFormTest for each figure step by step.
const TTextCase kBorderlineCases[] = {
    // 0.112734133153297499951...: figure 112734133153297500, up.
    {"FigureEndingIn500RoundsUp", NearestDouble("0.1127341331532975"), '.', "0.112734133153298"},
    // 1299.82786639908499637...: figure 129982786639908500, up.
    {"FigureRoundedUpTo500RoundsUpAgain", NearestDouble("1299.827866399085"), '.',
     "1299.82786639909"},
    // 1.22929494298247499468...e-11: 80-bit x = 1229294942982474994.625 -> ...4995,
    // / 10 = ...247499.5 -> ...247500 (ties to even), up.
    {"EightyBitStepsMakeTheFigure500", NearestDouble("1.229294942982475e-11"), '.',
     "1.22929494298248E-11"},
    // The scaling's roundings, one per table entry, decide these figures;
    // one operation by the product of the entries rounds differently.
    // 1.71622672715164499458...e69, E 69: x / 10^19 / 10^32 = ...1644994.625
    // -> ...4995 >= 10^18, / 10 = ...164499.5 -> ...164500 (ties to even), up.
    // Divided by 10^19 · 10^32 at once: ...4994.5 -> ...4994, ...164499, down.
    {"DividedByEachPowerInTurn", NearestDouble("1.716226727151645e69"), '.', "1.71622672715165E69"},
    // 2.56268623068472499478...e-218, E -217: x · 10^11 · 10^224 =
    // ...472499.484375 -> ...472499, down. Multiplied by 10^11 · 10^224 at once:
    // ...472499.5 -> ...472500 (ties to even), up.
    {"MultipliedByEachPowerInTurn", NearestDouble("2.562686230684725e-218"), '.',
     "2.56268623068472E-218"},
    // Below 10^-205 and at or above 2^-681 the exponent estimate stays one high:
    // figure 099900000000000003, shown with its leading zero.
    {"EstimateOneHighShowsLeadingZero", NearestDouble("9.99e-206"), '.', "0.999E-205"},
    // 2^-681 = 9.96719495109756753...e-206: figure 099671949510975675, up.
    {"TwoToMinus681", std::ldexp(1.0, -681), '.', "0.99671949510976E-205"},
    // Below 10^-264 and at or above 2^-877, the second such range.
    {"EstimateOneHighBelowTenToMinus264", NearestDouble("9.95e-265"), '.', "0.995E-264"},
    // 784.49800000000004729... / 9 in 80 bits = 87.16644444444444496...: figure
    // ...444497, 16th digit 4, down. The same quotient rounded to double is
    // 87.16644444444445127...: figure ...444513, up.
    {"MeanKeptIn80Bits", TExtended{NearestDouble("784.498")} / TExtended{9}, '.',
     "87.1664444444444"},
    {"MeanRoundedToDouble", NearestDouble("784.498") / 9, '.', "87.1664444444445"},
};

INSTANTIATE_TEST_SUITE_P(Borderline, RealToTextTest, testing::ValuesIn(kBorderlineCases),
                         [](const auto& info) { return info.param.Name; });

// Format, read back, compare, over every binary exponent of the 80-bit format
// (so every entry of every power-of-ten table takes part): the text reads back
// to within half a unit of its 15th digit (plus the figure's own rounding),
// and has the layout promised.
TEST(RealToTextSweep, ReadsBackWithinHalfAUnitOfTheFifteenthDigit) {
    constexpr std::uint64_t kSignificands[] = {
        0x8000000000000000,  // a power of two
        0xFFFFFFFFFFFFFFFF,  // just below the next one
        0xB504F333F9DE6484,  // sqrt(2): an ordinary run of digits
    };
    // From the second binade up: 2^-16382 itself rounds to a text that reads
    // back below the smallest normal 80-bit value, which from_chars refuses.
    for (int binaryExponent = -16381; binaryExponent <= 16383; ++binaryExponent) {
        for (const std::uint64_t significand : kSignificands) {
            const TExtended value =
                std::ldexp(static_cast<TExtended>(significand), binaryExponent - 63);
            const TDecimalForm form = ToDecimalForm(value);
            const std::string text = RealToText(value, '.');
            SCOPED_TRACE(text);

            ASSERT_LE(text.size(), 23u);
            ASSERT_FALSE(form.DigitText.empty());
            ASSERT_NE(form.DigitText.back(), '0');
            // A leading zero only where the exponent estimate may stay one high.
            if (form.DigitText.front() == '0') {
                ASSERT_LT(value, std::ldexp(TExtended{1}, -680));
                ASSERT_GE(form.DigitText.size(), 2u);
                ASSERT_NE(form.DigitText[1], '0');
            }
            const auto mantissaEnd = text.find('E');
            if (const auto point = text.find('.'); point != std::string::npos) {
                ASSERT_NE(text[std::min(mantissaEnd, text.size()) - 1], '0');
                ASSERT_NE(point + 1, std::min(mantissaEnd, text.size()));
            }

            TExtended readBack = 0;
            const auto [end, error] = ReadReal(text.data(), text.data() + text.size(), readBack);
            ASSERT_EQ(error, std::errc{});
            ASSERT_EQ(end, text.data() + text.size());
            // Half a unit of the 15th digit, 0.1% more for the 18-digit figure's
            // rounding, and a few 80-bit ulps for reading the text back.
            const TExtended unit = std::pow(TExtended{10}, form.DecimalExponent - kDigitsShown);
            ASSERT_LE(std::fabs(readBack - value),
                      TExtended{0.501} * unit + std::fabs(value) * 0x1p-61L)
                << "exponent " << binaryExponent;
        }
    }
}

}  // namespace
