#include "RunningFigures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "support/Kernels.h"

namespace {

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

void ExpectSameSum(double total, double datum) {
    EXPECT_EQ(Bits(total_in_order::AddToTotal(total, datum)),
              Bits(total_in_order::AddToTotalExtended(total, datum)))
        << std::hexfloat << total << " + " << datum;
}

// The double sum and the 80-bit sum part ways only where 64-bit rounding
// lands the exact sum on a midpoint between two doubles. 1 + 2^-53 is the
// midpoint between 1 and 1 + 2^-52:
//   1 + (2^-53 + 2^-105): above the midpoint by 2^-105, far below half a 64-bit
//   ulp (2^-64): the 80-bit sum is the midpoint, a tie that goes to the even
//   1.0; the double sum is 1 + 2^-52.
TEST(FastAdding, MidpointCaseGoesTheExtendedWay) {
    EXPECT_EQ(total_in_order::AddToTotal(1.0, 0x1.0000000000001p-53), 1.0);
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

// Adding a run of data at once must give the figures of adding them one by
// one, wherever in the run the sums that the double addition may get wrong
// fall: the at-once way forms the double sums first and tests them after,
// so a wrong sum it accepted, or a wrong place to go on from, would show.
std::vector<double> RunWithTraps(std::size_t count, const std::vector<std::size_t>& traps) {
    // Data of a few digits, whose sums land exactly on half an ulp often.
    std::mt19937_64 random(count);
    std::vector<double> data(count);
    for (double& x : data) x = static_cast<double>(random() % 2000000) / 1000.0 - 1000.0;
    // A trap: 1 + 0x1.0000000000001p-53 after a total reset to 1 by the data
    // before it (the double sum then differs from the 80-bit one).
    for (std::size_t at : traps) {
        if (at >= 2 && at < count) {
            data[at - 2] = 0.0;
            data[at - 1] = 0.0;
        }
    }
    return data;
}

// The adding at once runs once for each kernel's test of its double sums.
class AddingAtOnce : public ::testing::TestWithParam<const kernels::TKernel*> {
  protected:
    void SetUp() override { SKIP_WITHOUT_KERNEL(GetParam()); }
    TKernelInUse kernel_{*GetParam()};
};

TEST_P(AddingAtOnce, EqualsAddingOneByOne) {
    struct TRun {
        std::size_t Count;
        std::vector<std::size_t> Traps;  // where the midpoint trap sits
    };
    // The traps take every place of a test of four or eight sums at once
    // (0 to 7 counted in eights from a stretch's start), and the places
    // around a stretch of 128.
    const TRun runs[] = {
        {1, {}},      {2, {}},      {127, {}},         {128, {}},       {129, {}},
        {1000, {}},   {300, {0}},   {300, {1}},        {300, {127}},    {300, {128}},
        {300, {129}}, {300, {299}}, {300, {5, 6}},     {300, {3, 200}}, {5000, {}},
        {130, {129}}, {131, {130}}, {131, {128, 130}}, {300, {4}},      {300, {140}},
    };
    for (const TRun& run : runs) {
        std::vector<double> data = RunWithTraps(run.Count, run.Traps);
        // Each trap: the total before it is exactly 1, the datum the one
        // whose double sum is wrong.
        for (std::size_t at : run.Traps) {
            if (at >= run.Count) continue;
            double before = 0.0;
            for (std::size_t i = 0; i < at; ++i)
                before = total_in_order::AddToTotalExtended(before, data[i]);
            if (at > 0) data[at - 1] += 1.0 - before;  // brings the total to 1 (exactly)
            data[at] = 0x1.0000000000001p-53;
        }
        TRunningFigures oneByOne;
        for (double x : data) oneByOne.Add(x);
        TRunningFigures atOnce;
        atOnce.AddValues(data.data(), data.size());
        TRunningFigures inTwoParts;  // as a run of batches adds them
        inTwoParts.AddValues(data.data(), data.size() / 2);
        inTwoParts.AddValues(data.data() + data.size() / 2, data.size() - data.size() / 2);
        for (const TRunningFigures* figures : {&atOnce, &inTwoParts}) {
            EXPECT_EQ(Bits(figures->Figures.Total), Bits(oneByOne.Figures.Total))
                << run.Count << " data, " << run.Traps.size() << " traps";
            EXPECT_EQ(Bits(figures->Figures.Maximum), Bits(oneByOne.Figures.Maximum));
            EXPECT_EQ(Bits(figures->Figures.Minimum), Bits(oneByOne.Figures.Minimum));
            EXPECT_EQ(figures->Figures.Count, oneByOne.Figures.Count);
        }
        // Data added after a trap mostly round its wrong sum away: the trap
        // is also added with only zeros after it, enough to fill the test of
        // several sums at once that it falls in, which then keep a wrong sum
        // taken to the end.
        for (std::size_t at : run.Traps) {
            if (at >= run.Count) continue;
            std::vector<double> upToTrap(data.begin(), data.begin() + at + 1);
            upToTrap.resize(at + 1 + 8, 0.0);
            TRunningFigures trapOneByOne;
            for (double x : upToTrap) trapOneByOne.Add(x);
            TRunningFigures trapAtOnce;
            trapAtOnce.AddValues(upToTrap.data(), upToTrap.size());
            EXPECT_EQ(Bits(trapAtOnce.Figures.Total), Bits(trapOneByOne.Figures.Total))
                << run.Count << " data, trap at " << at;
        }
    }
}

// Totals where the double test cannot vouch for a sum and the 80-bit way
// decides: after an overflow to infinity, once infinities of both signs have
// met (a NaN from there on), below 2^-961 and exactly zero.
TEST_P(AddingAtOnce, TotalsOutsideTheSureBandAgree) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct TCase {
        const char* Name;
        std::vector<double> Data;
    };
    std::vector<TCase> cases = {{"Overflow", std::vector<double>(300, 1e308)},
                                {"InfinitiesMeet", std::vector<double>(300, 1e308)},
                                {"Tiny", {}},
                                {"Zero", {}}};
    cases[1].Data[200] = -kInf;
    for (int i = 0; i < 300; ++i) {
        cases[2].Data.push_back((i % 3 == 0 ? -1.0 : 1.0) * (i % 7) * 0x1.8p-1000);
        cases[3].Data.push_back(i % 2 == 0 ? 0.75 : -0.75);
    }
    for (const TCase& c : cases) {
        TRunningFigures oneByOne;
        for (double x : c.Data) oneByOne.Add(x);
        TRunningFigures atOnce;
        atOnce.AddValues(c.Data.data(), c.Data.size());
        EXPECT_EQ(Bits(atOnce.Figures.Total), Bits(oneByOne.Figures.Total)) << c.Name;
        EXPECT_EQ(Bits(atOnce.Figures.Maximum), Bits(oneByOne.Figures.Maximum)) << c.Name;
        EXPECT_EQ(Bits(atOnce.Figures.Minimum), Bits(oneByOne.Figures.Minimum)) << c.Name;
    }
}

// Of +0 and -0 the later is the maximum and the minimum, however many come.
TEST_P(AddingAtOnce, LaterZeroWins) {
    const std::vector<double> zeros = {-0.0, 0.0, -0.0, -0.0, 0.0, -0.0};
    for (std::size_t n = 1; n <= zeros.size(); ++n) {
        TRunningFigures figures;
        figures.AddValues(zeros.data(), n);
        EXPECT_EQ(std::signbit(figures.Figures.Maximum), std::signbit(zeros[n - 1])) << n;
        EXPECT_EQ(std::signbit(figures.Figures.Minimum), std::signbit(zeros[n - 1])) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, AddingAtOnce, ::testing::ValuesIn(AllKernels()), KernelTestName);

}  // namespace
