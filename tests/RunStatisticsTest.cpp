/*
 * Each test writes a small data file, runs RunStatistics on it by path and checks the returned
 * outcome. Most go through RunOn, which gives each input its own temporary directory; the tests of
 * unopenable paths and of open descriptors call RunStatistics directly. Figures whose last bit or
 * zero sign matters are compared by their bits, the others by value. The tests check the outcome's
 * kind first where the figures or the bad position depend on it.
 */
#include "RunStatistics.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "support/SocketFile.h"
#include "support/TempDir.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Gives a value that compares equal only for identical bits. The two branches return different
// types, so both sides of a comparison must have the same floating type: a double against a long
// double does not compile.
template <class T>
auto Bits(T value) {
    if constexpr (sizeof(T) == sizeof(double)) {
        return std::bit_cast<std::uint64_t>(value);
    } else {
        // The 80-bit value without the padding bytes.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof value);
        return std::string(reinterpret_cast<char*>(bytes), 10);
    }
}

// EXPECT_EQ on the values themselves would take 0.0 and -0.0 as equal. The message prints the
// values, since the bits alone are hard to read.
#define EXPECT_SAME_BITS(actual, expected)  \
    EXPECT_EQ(Bits(actual), Bits(expected)) \
        << #actual << " = " << (actual) << ", want " << (expected)

TRunOutcome RunOn(const std::string& bytes) {
    TempDir dir;
    // The directory is a named local, so it outlives the call and the file is there for the whole
    // run.
    return RunStatistics(dir.Write("data.txt", bytes));
}

TEST(RunStatistics, FileWithoutDataHasCountZeroAndPositiveTotal) {
    // A file of no bytes and one of white space alone both count as a successful run, not as a bad
    // datum.
    for (const char* bytes : {"", " \r\n\t\n"}) {
        const TRunOutcome outcome = RunOn(bytes);
        ASSERT_EQ(outcome.Kind, roDone);
        EXPECT_EQ(outcome.Statistics.Count, 0);
        EXPECT_SAME_BITS(outcome.Statistics.Total, 0.0);
    }
}

TEST(RunStatistics, SingleDatum) {
    const TRunOutcome outcome = RunOn("7\n");
    ASSERT_EQ(outcome.Kind, roDone);
    const TStatistics& s = outcome.Statistics;
    EXPECT_EQ(s.Count, 1);
    EXPECT_EQ(s.Total, 7);
    EXPECT_EQ(s.Mean, 7);
    EXPECT_EQ(s.Maximum, 7);
    EXPECT_EQ(s.Minimum, 7);
}

TEST(RunStatistics, MeanIsThe80BitQuotient) {
    const TRunOutcome outcome = RunOn("3 -1\n2");
    ASSERT_EQ(outcome.Kind, roDone);
    const TStatistics& s = outcome.Statistics;
    EXPECT_EQ(s.Count, 3);
    EXPECT_EQ(s.Total, 4);
    EXPECT_EQ(s.Maximum, 3);
    EXPECT_EQ(s.Minimum, -1);
    EXPECT_SAME_BITS(s.Mean, 4.0L / 3.0L);
    // 4/3 rounded to double and then widened has zeros in its low significand bits, so a mean that
    // had passed through double would equal it.
    EXPECT_NE(s.Mean, static_cast<long double>(4.0 / 3.0));

    // The total nearest 784.498 over 9: the 80-bit quotient differs from the
    // quotient rounded to double, and the mean keeps the former.
    const TRunOutcome mean = RunOn("784.498 0 0 0 0 0 0 0 0");
    // The dividend is the double nearest 784.498, widened before the division, because the total
    // is a double. The eight zeros raise the count to nine and leave the total alone.
    EXPECT_SAME_BITS(mean.Statistics.Mean, static_cast<long double>(784.498) / 9.0L);
    EXPECT_NE(mean.Statistics.Mean, static_cast<long double>(784.498 / 9.0));
}

// The name also becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct TotalCase {
    const char* name;
    std::string bytes;
    double total;
};

std::ostream& operator<<(std::ostream& out, const TotalCase& c) {
    return out << c.name;
}

class Total : public ::testing::TestWithParam<TotalCase> {};

// Each sum is formed in 80 bits and rounded to double before the next datum.
TEST_P(Total, EachSumIsFormedIn80BitsAndRoundedToDouble) {
    const TRunOutcome outcome = RunOn(GetParam().bytes);
    ASSERT_EQ(outcome.Kind, roDone);
    EXPECT_SAME_BITS(outcome.Statistics.Total, GetParam().total);
}

// 1 + (2^-53 + 2^-80) is 1 + 2^-53 in 80 bits (the 2^-80 is below half its
// last place), a tie that rounds to the even 1.0; added in double the exact
// sum lies above the tie and gives 1 + 2^-52.
static_assert(1.1102230328969627e-16 == 0x1p-53 + 0x1p-80);
// Shows that plain double addition gives something other than the 1.0 the case expects, so the
// case can tell the two ways of adding apart.
static_assert(1.0 + 1.1102230328969627e-16 == 1.0 + 0x1p-52);
// 1 + 2^-53 is a tie that rounds to 1.0 after each datum; carried in 80 bits
// from one datum to the next, 1 + 2^-53 + 2^-53 is exactly 1 + 2^-52. With two
// data, rounding after each addition and once at the end agree.
static_assert(1.1102230246251565e-16 == 0x1p-53);
INSTANTIATE_TEST_SUITE_P(
    Data, Total,
    ::testing::Values(TotalCase{"SumRoundsThroughExtendedPrecision", "1 1.1102230328969627e-16",
                                1.0},
                      TotalCase{"TotalRoundedToDoubleAfterEachDatum",
                                "1 1.1102230246251565e-16 1.1102230246251565e-16", 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::string bytes;
    std::int64_t position;
};

std::ostream& operator<<(std::ostream& out, const BadCase& c) {
    return out << c.name;
}

class BadPosition : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadPosition, NamesTheFirstUnreadableDatum) {
    const TRunOutcome outcome = RunOn(GetParam().bytes);
    ASSERT_EQ(outcome.Kind, roBadDatum);
    EXPECT_EQ(outcome.BadPosition, GetParam().position);
}

// Positions count from 1. A stray character right after a complete number counts as the next
// datum: in "1,5" the 1 is read and the comma is datum 2. An unfinished exponent spoils its own
// number instead: in "1 2e" the datum 2e is itself the bad one, at 2.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPosition,
    ::testing::Values(BadCase{"LetterAmongData", "1 2 x 4", 3}, BadCase{"LetterFirst", "x", 1},
                      BadCase{"LetterGluedToTwelfthDatum", "1 2 3 4 5 6\n7 8 9 10 11 12x", 13},
                      BadCase{"AfterElevenData", "1 2 3 4 5 6\n7 8 9 10 11\nbad", 12},
                      BadCase{"PositionsCountDataNotLines", "1 2\n3 x", 4},
                      BadCase{"CommaAfterDigit", "1,5", 2},
                      BadCase{"ExponentWithoutDigits", "1 2e\n", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// 1e400 is too large for a double and is read as infinity, not refused as a bad datum.
TEST(RunStatistics, InfinitiesTakePart) {
    const TRunOutcome outcome = RunOn("1e400 5");
    ASSERT_EQ(outcome.Kind, roDone);
    const TStatistics& s = outcome.Statistics;
    EXPECT_EQ(s.Count, 2);
    EXPECT_EQ(s.Total, kInf);
    EXPECT_EQ(s.Mean, kInf);
    EXPECT_EQ(s.Maximum, kInf);
    EXPECT_EQ(s.Minimum, 5);
}

// IEEE arithmetic decides what the range of a double cannot hold.
TEST(RunStatistics, TotalBeyondTheRangeOfADouble) {
    // The second sum, 3.4e308, overflows to infinity and the -1 cannot bring it back. Maximum
    // stays 1.7e308 because it is taken from the data, not from the running total.
    const TStatistics overflow = RunOn("1.7e308 1.7e308 -1").Statistics;
    EXPECT_EQ(overflow.Total, kInf);
    EXPECT_EQ(overflow.Maximum, 1.7e308);
    const TStatistics opposite = RunOn("1e400 -1e400 3").Statistics;
    // Infinity plus minus infinity is NaN, and adding 3 keeps it NaN; the extremes still come from
    // the data.
    EXPECT_TRUE(std::isnan(opposite.Total));
    EXPECT_TRUE(std::isnan(opposite.Mean));
    EXPECT_EQ(opposite.Maximum, kInf);
    EXPECT_EQ(opposite.Minimum, -kInf);
}

// Of two equal data the later wins, in Maximum and Minimum alike.
TEST(RunStatistics, LaterZeroWinsTies) {
    // -1e-400 is too small for a double and reads as -0.0. The total is +0.0 in either order,
    // since +0.0 plus -0.0 rounds to +0.0.
    const TStatistics negativeLast = RunOn("0 -1e-400").Statistics;
    EXPECT_SAME_BITS(negativeLast.Maximum, -0.0);
    EXPECT_SAME_BITS(negativeLast.Minimum, -0.0);
    EXPECT_SAME_BITS(negativeLast.Total, 0.0);
    const TStatistics positiveLast = RunOn("-1e-400 0").Statistics;
    EXPECT_SAME_BITS(positiveLast.Maximum, 0.0);
    EXPECT_SAME_BITS(positiveLast.Minimum, 0.0);
    EXPECT_SAME_BITS(positiveLast.Total, 0.0);
}

// A missing path, a directory and a socket report the same position as a file whose first datum is
// unreadable.
TEST(RunStatistics, FilesThatCannotBeOpenedAreBadAtOne) {
    TempDir dir;
    EXPECT_EQ(RunStatistics((dir.Path() / "missing").string()).BadPosition, 1);
    EXPECT_EQ(RunStatistics(dir.Path().string()).BadPosition, 1);
    const SocketFile socket((dir.Path() / "socket").string());
    const TRunOutcome outcome = RunStatistics(socket.Path());
    EXPECT_EQ(outcome.Kind, roBadDatum);
    EXPECT_EQ(outcome.BadPosition, 1);
}

TEST(RunStatistics, LeavesNoFileOpen) {
    TempDir dir;
    const std::string good = dir.Write("good.txt", "1 2 3");
    const std::string bad = dir.Write("bad.txt", "1 x");
    // Counted after both files are written, so that only what the runs leave open can change it.
    // The loop covers a full read, a stop at a bad datum, a missing path and a directory; one
    // descriptor left open per round would add 100.
    const int before = OpenDescriptorCount();
    for (int i = 0; i < 100; ++i) {
        RunStatistics(good);
        RunStatistics(bad);
        RunStatistics((dir.Path() / "missing").string());
        RunStatistics(dir.Path().string());
    }
    EXPECT_EQ(OpenDescriptorCount(), before);
}

}  // namespace
