// Runs too long for every build: more data than a 32-bit count holds, and a
// 5 GB stream. The data come through a FIFO from a writer thread, so nothing
// is written to disk. Built and run only with -DSHULAN_LONG_TESTS=ON:
//
//   cmake -S . -B build/long -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHULAN_LONG_TESTS=ON
//   cmake --build build/long --target long_count_tests
//   ctest --test-dir build/long -R LongCount --output-on-failure
//
// Each test takes from half a minute to a few minutes in an optimised build.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "RunStatistics.h"
#include "support/FeedingFifo.h"
#include "support/TempDir.h"

namespace {

// 2^31 - 1 is the largest 32-bit count; ten more data go past it.
constexpr std::uint64_t kBeyond32Bits =
    std::uint64_t{std::numeric_limits<std::int32_t>::max()} + 11;  // 2,147,483,658

TEST(LongCount, CountsMoreThan2To31Data) {
    TempDir dir;
    FeedingFifo fifo(dir.Path(), "", "1\n", kBeyond32Bits);
    const TRunOutcome outcome = RunStatistics(fifo.Path());
    ASSERT_EQ(outcome.Kind, roDone);
    const TStatistics& s = outcome.Statistics;
    EXPECT_EQ(s.Count, 2'147'483'658);
    // Every partial total is an integer below 2^53, so the total is exact.
    EXPECT_EQ(s.Total, 2'147'483'658.0);
    EXPECT_EQ(s.Mean, 1.0L);
    EXPECT_EQ(s.Maximum, 1.0);
    EXPECT_EQ(s.Minimum, 1.0);
}

TEST(LongCount, BadDatumAfterMoreThan2To31Data) {
    TempDir dir;
    FeedingFifo fifo(dir.Path(), "", "0 ", kBeyond32Bits, "x");
    const TRunOutcome outcome = RunStatistics(fifo.Path());
    ASSERT_EQ(outcome.Kind, roBadDatum);
    EXPECT_EQ(outcome.BadPosition, 2'147'483'659);
}

// More bytes than 32 bits can count, all of them white space.
TEST(LongCount, FiveGigabytesOfBlanks) {
    TempDir dir;
    FeedingFifo fifo(dir.Path(), "", std::string(4096, ' '), (std::uint64_t{5} << 30) / 4096);
    const TRunOutcome outcome = RunStatistics(fifo.Path());
    ASSERT_EQ(outcome.Kind, roDone);
    EXPECT_EQ(outcome.Statistics.Count, 0);
    EXPECT_EQ(outcome.Statistics.Total, 0.0);
}

}  // namespace
