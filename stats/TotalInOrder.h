// The total's addition and the maximum's and minimum's rule, one datum at a time.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "ExtendedReal.h"

// The run's total: every datum added in file order, each sum formed in 80
// bits and rounded back to double before the next datum is added.
namespace total_in_order {

inline constexpr std::uint64_t kExponentMask = 0x7FF0000000000000;
inline constexpr std::uint64_t kInfinityBits = kExponentMask;
inline constexpr std::uint64_t kSmallestBandPower = std::uint64_t{62} << 52;  // 2^-961
inline constexpr double kHalfUlpLessMargin = 0x1p-53 - 0x1p-61;

// The sum is formed in 80 bits and rounded back to double after every
// datum, never carried in extended precision from one datum to the next.
inline double AddToTotalExtended(double total, double datum) {
    return static_cast<double>(static_cast<TExtended>(total) + static_cast<TExtended>(datum));
}

// AddToTotal gives the same double as AddToTotalExtended, by one double
// addition in all but rare cases; the x87 round trip it spares is the
// adding's latency. SumIsSure is its test: whether `sum`, the double sum
// total + datum, is surely that double (false for the rare rest, which may
// still be).
//
// Takes any two doubles; hands on RN53(RN64(total + datum)). Why it is the
// same: let x be the exact sum, s = RN53(x) the double sum, e = x - s (exact
// by Knuth's two-sum while s is finite). Every midpoint between two
// neighbouring doubles lies on the 64-bit grid, so rounding x first to 64
// bits keeps it on its side of the midpoint next to it unless it lands
// exactly on that midpoint; the tie then goes to the even neighbour, which
// is s itself when s is even (a power of two, whose ulp below is half its
// ulp above, is even). An odd s has the same ulp on both sides, and x lands
// on its midpoint s +- half an ulp only with |e| within 2^-12 ulp of half
// an ulp. So when |e| is below half an ulp less 2^-8 of it, the result is
// s. So it is when |e| is exactly half an ulp: x is then the midpoint
// itself, which 64 bits hold, and both ways round that tie to the even s
// (sums of data with few digits land there often). The rare rest (e just
// below half an ulp, s zero or infinite, sums below 2^-961) goes the 80-bit
// way. Example: 1 + 0x1.0000000000001p-53 lies above the
// midpoint 1 + 2^-53 by 2^-105, which 64-bit rounding drops: the tie then
// goes to the even 1.0, where the double sum gives 1 + 2^-52; its
// |e| = 2^-53 - 2^-105 is in the band and goes the slow way.
inline bool SumIsSure(double total, double datum, double sum) {
    const double back = sum - total;
    const double error = (total - (sum - back)) + (datum - back);
    // 2^E, the power of two of the sum, times 2^-53 - 2^-61 is half an ulp
    // less 2^-8 of it, exactly while 2^E is at least 2^-961 (the product
    // is then a normal double). One branch that is nearly always taken:
    // exact sums (error 0, common with whole numbers) go the same way.
    const std::uint64_t powerBits = std::bit_cast<std::uint64_t>(sum) & kExponentMask;
    const double band = std::bit_cast<double>(powerBits) * kHalfUlpLessMargin;
    const bool inRange = powerBits - kSmallestBandPower < kInfinityBits - kSmallestBandPower;
    if (inRange && std::fabs(error) < band) [[likely]]
        return true;
    // An exact sum needs no rounding in either width; a tie rounds alike.
    if (error == 0.0) return true;
    return inRange && std::fabs(error) == std::bit_cast<double>(powerBits) * 0x1p-53;
}

inline double AddToTotal(double total, double datum) {
    const double sum = total + datum;
    return SumIsSure(total, datum, sum) ? sum : AddToTotalExtended(total, datum);
}

// The maximum and minimum so far with `datum` after them: on equality the
// later datum wins, so of +0 and -0 the later counts. Written as the selects
// that maxsd and minsd make (which hand on their second operand on
// equality), so they cost no branch.
inline double LaterMaximum(double maximum, double datum) {
    return maximum > datum ? maximum : datum;
}
inline double LaterMinimum(double minimum, double datum) {
    return minimum < datum ? minimum : datum;
}

// How many of the `count` double sums sums[1..count] (sums[j + 1] = sums[j] +
// data[j], sums[0] the total before them) are right, counting from the
// first, when the first `first` are known to be: each is AddToTotal's sum
// where SumIsSure says so, else where the 80-bit way gives it too (a NaN
// never is). The kernels' tests of several sums at once hand on to this
// where they stop.
inline std::size_t SureSumsFrom(std::size_t first, const double* sums, const double* data,
                                std::size_t count) {
    std::size_t j = first;
    while (j < count && (SumIsSure(sums[j], data[j], sums[j + 1]) ||
                         AddToTotalExtended(sums[j], data[j]) == sums[j + 1]))
        ++j;
    return j;
}

// AddToTotal over `count` data in order, and the later-wins maximum and
// minimum of them on top of `maximum` and `minimum`.
// The double sums are formed first, one after the other (the chain that no
// processor can shorten: each waits for the one before); whether each is
// surely right is tested afterwards by `SureSums` (SureSumsFrom's count, found
// several sums at once where a kernel can); the first that is not sure is
// formed the 80-bit way and the sums go on from it.
template <std::size_t (*SureSums)(const double* sums, const double* data, std::size_t count)>
double AddAll(double total, const double* data, std::size_t count, double& maximum,
              double& minimum) {
    constexpr std::size_t kStretch = 128;
    double sums[kStretch + 1];
    std::size_t done = 0;
    while (done < count) {
        const std::size_t n = std::min(kStretch, count - done);
        const double* x = data + done;
        sums[0] = total;
        double sum = total;
        double highest = maximum;
        double lowest = minimum;
        for (std::size_t j = 0; j < n; ++j) {
            sum += x[j];
            sums[j + 1] = sum;
            highest = LaterMaximum(highest, x[j]);
            lowest = LaterMinimum(lowest, x[j]);
        }
        const std::size_t sure = SureSums(sums, x, n);
        if (sure == n) {
            total = sum;
            maximum = highest;
            minimum = lowest;
            done += n;
            continue;
        }
        // Keep what is sure, form the unsure sum the other way, and go on
        // after it (the extremes of the sure data and that datum kept too).
        total = AddToTotal(sums[sure], x[sure]);
        for (std::size_t j = 0; j <= sure; ++j) {
            maximum = LaterMaximum(maximum, x[j]);
            minimum = LaterMinimum(minimum, x[j]);
        }
        done += sure + 1;
    }
    return total;
}

}  // namespace total_in_order
