#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "DataReader.h"
#include "ExtendedReal.h"
#include "Statistics.h"

// The running count, total, maximum and minimum of a run, and the loop that
// feeds them from a reader. Both the one-thread run and the pipelined run
// (which adds whole chunks) go through here, so their figures are formed by
// the same operations in the same order.
struct TRunningFigures {
    TStatistics Figures;

    // The sum is formed in 80 bits and rounded back to double after every
    // datum, never carried in extended precision from one datum to the next.
    static double AddToTotalExtended(double total, double datum) {
        return static_cast<double>(static_cast<TExtended>(total) + static_cast<TExtended>(datum));
    }

    // The same double as AddToTotalExtended, by one double addition in all
    // but rare cases; the x87 round trip it spares is the adding's latency.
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
    // s; the rare rest (e that close, s zero or infinite, sums below 2^-961)
    // goes the 80-bit way. Example: 1 + 0x1.0000000000001p-53 lies above the
    // midpoint 1 + 2^-53 by 2^-105, which 64-bit rounding drops: the tie then
    // goes to the even 1.0, where the double sum gives 1 + 2^-52; its
    // |e| = 2^-53 - 2^-105 is in the band and goes the slow way.
    static double AddToTotal(double total, double datum) {
        const double sum = total + datum;
        const double back = sum - total;
        const double error = (total - (sum - back)) + (datum - back);
        // Branches, not selects: the next sum then waits for this one alone.
        if (error == 0.0) [[likely]]
            return sum;
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(sum);
        const std::uint64_t exponent = (bits >> 52) & 0x7FF;
        if (exponent < 62 || exponent == 0x7FF) return AddToTotalExtended(total, datum);
        // Half an ulp of sum, and 2^-8 of that: exact powers of two.
        const double halfUlp = std::bit_cast<double>((exponent - 53) << 52);
        const double margin = std::bit_cast<double>((exponent - 61) << 52);
        if (std::fabs(error) < halfUlp - margin) [[likely]]
            return sum;
        return AddToTotalExtended(total, datum);
    }

    void Add(double datum) {
        if (Figures.Count == 0) {
            Figures.Maximum = datum;
            Figures.Minimum = datum;
        } else {
            // On equality the later datum wins, so of +0 and -0 the later counts.
            if (!(Figures.Maximum > datum)) Figures.Maximum = datum;
            if (Figures.Minimum >= datum) Figures.Minimum = datum;
        }
        // Here the x87 round trip overlaps the scan of the next datum, and
        // is cheaper than the two-sum's extra instructions.
        Figures.Total = AddToTotalExtended(Figures.Total, datum);
        ++Figures.Count;
    }

    // Adds `count` (1 or more) data in file order whose own maximum and minimum,
    // by the rule of `Add`, are `maximum` and `minimum`. The later-wins rule
    // makes the maximum the last datum equal to the largest value; applying
    // the same rule to the chunk's maximum picks that same datum, so the
    // result is the datum-by-datum one (and likewise for the minimum).
    void AddChunk(const double* data, std::size_t count, double maximum, double minimum) {
        if (Figures.Count == 0) {
            Figures.Maximum = maximum;
            Figures.Minimum = minimum;
        } else {
            if (!(Figures.Maximum > maximum)) Figures.Maximum = maximum;
            if (Figures.Minimum >= minimum) Figures.Minimum = minimum;
        }
        double total = Figures.Total;
        for (std::size_t i = 0; i < count; ++i) total = AddToTotal(total, data[i]);
        Figures.Total = total;
        Figures.Count += static_cast<std::int64_t>(count);
    }

    TRunOutcome Done() const {
        TRunOutcome outcome;
        outcome.Kind = roDone;
        outcome.Statistics = Figures;
        if (Figures.Count > 0) {
            outcome.Statistics.Mean =
                static_cast<TExtended>(Figures.Total) / static_cast<TExtended>(Figures.Count);
        }
        return outcome;
    }
    // The datum after those added cannot be read.
    TRunOutcome BadNext() const {
        TRunOutcome outcome;
        outcome.Kind = roBadDatum;
        outcome.BadPosition = Figures.Count + 1;
        return outcome;
    }
    static TRunOutcome Cancelled() {
        TRunOutcome outcome;
        outcome.Kind = roCancelled;
        return outcome;
    }
};

// Reads the reader's data to their end on this thread, adding each to
// `figures`, and closes the reader. A stop by the observer ends the data
// early; whatever the bytes read so far held is then not a result.
inline TRunOutcome ReadOnOneThread(TDataReader& reader, TRunningFigures& figures) {
    for (;;) {
        const TReadResult read = reader.Next();
        if (read.Kind == rrValue) {
            figures.Add(read.Value);
            continue;
        }
        const bool cancelled = reader.Cancelled();
        reader.Close();
        if (cancelled) return TRunningFigures::Cancelled();
        return read.Kind == rrEnd ? figures.Done() : figures.BadNext();
    }
}
