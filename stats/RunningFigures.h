#pragma once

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
    static double AddToTotal(double total, double datum) {
        return static_cast<double>(static_cast<TExtended>(total) + static_cast<TExtended>(datum));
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
        Figures.Total = AddToTotal(Figures.Total, datum);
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
