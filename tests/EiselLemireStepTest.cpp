// The engine's one use of fast_float that the library does not document as an
// entry of its own (compute_float, as EiselLemireStep) held to what the
// library documents: fast_float::from_chars gives the correctly rounded double
// of a decimal text, ties to even. Wherever the step says it can tell, its
// double must be from_chars's for "<digits>e<exponent>"; and it must tell for
// nearly every datum, or the engine would quietly take the slow general way.
// A new version of the library that changes either fails here first.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "DatumValue.h"
#include "fast_float/fast_float.h"
#include "support/DoubleBits.h"

namespace {

using datum_value_detail::EiselLemireStep;
using datum_value_detail::SteppedDouble;

constexpr double kInf = std::numeric_limits<double>::infinity();

// fast_float's documented answer for digits × 10^exponent.
double FromChars(std::uint64_t digits, std::int64_t exponent) {
    const std::string text = std::to_string(digits) + "e" + std::to_string(exponent);
    double value = 0.0;
    const fast_float::from_chars_result result =
        fast_float::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return value;
}

struct TStepCase {
    const char* Name;
    std::uint64_t Digits;
    std::int64_t Exponent;
    double Value;  // the correctly rounded double, worked out independently
};

std::ostream& operator<<(std::ostream& out, const TStepCase& c) {
    return out << c.Name;
}

const TStepCase kCases[] = {
    // 10^23 = 2^23 · 5^23 lies exactly between two doubles: ties to even.
    {"TenToThe23TiesToEven", 1, 23, 0x1.52d02c7e14af6p76},
    // 2^53 + 1 and 2^53 + 3 are midpoints: to 2^53 and to 2^53 + 4.
    {"MidpointBelowTiesDown", 9007199254740993, 0, 0x1p53},
    {"MidpointAboveTiesUp", 9007199254740995, 0, 0x1.0000000000002p53},
    {"SeventeenDigitsTimesTenToTheMinus27", 123456789012345678, -27, 0x1.0f7bfe5e2538bp-33},
    // Half the smallest subnormal is 2.4703282292062327208...e-324.
    {"BelowHalfTheSmallestSubnormalIsZero", 24703282292062327, -340, 0.0},
    {"AboveHalfTheSmallestSubnormalRoundsUp", 24703282292062328, -340, 0x1p-1074},
    {"LargestSubnormal", 22250738585072011, -324, 0x0.fffffffffffffp-1022},
    {"SmallestNormal", 22250738585072012, -324, 0x1p-1022},
    // Halfway to 2^1024 is 1.7976931348623158079...e308.
    {"LargestDouble", 17976931348623158, 292, 0x1.fffffffffffffp1023},
    {"BeyondTheLargestDoubleIsInfinity", 17976931348623159, 292, kInf},
    {"FarAboveIsInfinity", 1, 100000, kInf},
    {"FarBelowIsZero", 99999999999999999, -100000, 0.0},
};

class EiselLemire : public ::testing::TestWithParam<TStepCase> {};

TEST_P(EiselLemire, GivesTheDocumentedDoubleOrDeclines) {
    const TStepCase& c = GetParam();
    ASSERT_EQ(Bits(FromChars(c.Digits, c.Exponent)), Bits(c.Value))
        << "from_chars " << Hex(FromChars(c.Digits, c.Exponent)) << ", want " << Hex(c.Value);
    const fast_float::adjusted_mantissa rounded = EiselLemireStep(c.Digits, c.Exponent);
    if (rounded.power2 >= 0) {
        const double value = SteppedDouble(rounded);
        EXPECT_EQ(Bits(value), Bits(c.Value)) << "step " << Hex(value) << ", want " << Hex(c.Value);
    }
}

INSTANTIATE_TEST_SUITE_P(Known, EiselLemire, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Mantissas of up to 17 digits, most of them beyond 2^53 (where the engine
// uses the step), across every exponent that gives a finite non-zero double
// and a little beyond.
TEST(EiselLemire, AgreesWithFromCharsAndNearlyAlwaysTells) {
    constexpr int kCases = 200'000;
    std::mt19937_64 random(20261216);
    int declined = 0;
    int mismatches = 0;
    for (int i = 0; i < kCases; ++i) {
        const int length = 1 + static_cast<int>(random() % 17);
        std::uint64_t limit = 1;
        for (int k = 0; k < length; ++k) limit *= 10;
        const std::uint64_t digits = 1 + random() % (limit - 1);
        const auto exponent = static_cast<std::int64_t>(random() % 700) - 360;
        const fast_float::adjusted_mantissa rounded = EiselLemireStep(digits, exponent);
        if (rounded.power2 < 0) {
            ++declined;
            continue;
        }
        const double value = SteppedDouble(rounded);
        const double want = FromChars(digits, exponent);
        if (Bits(value) != Bits(want) && ++mismatches <= 20) {
            ADD_FAILURE() << digits << "e" << exponent << ": step " << Hex(value) << ", from_chars "
                          << Hex(want);
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_LT(declined, kCases / 1000) << "the step declined " << declined << " of " << kCases;
}

}  // namespace
