#include "RunningFigures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

void ExpectSameSum(double total, double datum) {
    EXPECT_EQ(Bits(TRunningFigures::AddToTotal(total, datum)),
              Bits(TRunningFigures::AddToTotalExtended(total, datum)))
        << std::hexfloat << total << " + " << datum;
}

// The double sum and the 80-bit sum part ways only where 64-bit rounding
// lands the exact sum on a midpoint between two doubles. 1 + 2^-53 is the
// midpoint between 1 and 1 + 2^-52:
//   1 + (2^-53 + 2^-105): above the midpoint by 2^-105, far below half a 64-bit
//   ulp (2^-64): the 80-bit sum is the midpoint, a tie that goes to the even
//   1.0; the double sum is 1 + 2^-52.
TEST(FastAdding, MidpointCaseGoesTheExtendedWay) {
    EXPECT_EQ(TRunningFigures::AddToTotal(1.0, 0x1.0000000000001p-53), 1.0);
    EXPECT_EQ(1.0 + 0x1.0000000000001p-53, 1.0 + 0x1p-52);
}

// Around every midpoint: above and below it by a few units of the datum's own
// last place and by about half a 64-bit ulp, next to odd and even totals, near
// powers of two (where the ulp below is half the ulp above), with either sign.
TEST(FastAdding, AgreesNearMidpoints) {
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 20000; ++i) {
        const int exponent = static_cast<int>(random() % 1900) - 950;
        double total = std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, exponent);
        if (i % 7 == 0) total = std::ldexp(1.0, exponent);                       // a power of two
        if (i % 7 == 1) total = std::nextafter(std::ldexp(1.0, exponent), 0.0);  // just below one
        if (random() & 1) total = -total;
        const double halfUlp = std::ldexp(1.0, std::ilogb(total) - 53);
        for (double half : {halfUlp, halfUlp / 2}) {
            for (int j = -4; j <= 4; ++j) {
                for (double sign : {1.0, -1.0}) {
                    ExpectSameSum(total, sign * (half + j * std::ldexp(half, -52)));
                    ExpectSameSum(total, sign * (half + j * std::ldexp(half, -12)));
                    ExpectSameSum(total, sign * (half + j * std::ldexp(half, -11)));
                    ExpectSameSum(total, sign * (half + j * std::ldexp(half, -8)));
                }
            }
        }
    }
}

TEST(FastAdding, AgreesOnRandomAndSpecialValues) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kMax = std::numeric_limits<double>::max();
    const double specials[] = {0.0,        -0.0,      kInf,     -kInf, kMax, -kMax, 0x1p-1074,
                               -0x1p-1074, 0x1p-1022, 0x1p-961, 1.0,   -1.0, 0.1,   1e308};
    for (double a : specials)
        for (double b : specials) ExpectSameSum(a, b);
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        const double a = std::bit_cast<double>(random());
        const double b = i % 2 ? std::bit_cast<double>(random())
                               : a * std::ldexp(1.0, static_cast<int>(random() % 130) - 65);
        if (std::isnan(a) || std::isnan(b)) continue;
        ExpectSameSum(a, b);
        // Data as files hold them: a few decimal digits, totals that grow.
        const double x = static_cast<double>(random() % 100000000) / 10000.0;
        const double t = static_cast<double>(random() % 1000000000000) / 7.0;
        ExpectSameSum(t, x);
        ExpectSameSum(t, -x);
    }
}

}  // namespace
