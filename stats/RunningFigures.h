// A run's running count, total, maximum and minimum, and its outcomes.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "DatumPlace.h"
#include "ExtendedReal.h"
#include "Statistics.h"
#include "TotalInOrder.h"
#include "kernels/Kernel.h"

// The running count, total, maximum and minimum of a run, and the outcomes
// made of them. Both the one-thread run and the pipelined run (which adds
// whole chunks) go through here, so their figures are formed by the same
// operations in the same order.
struct TRunningFigures {
    TStatistics Figures;
    // AddValues's adding: the kernel's, active when the figures were made.
    const kernels::TKernel* Kernel = &kernels::ActiveKernel();

    // Adds `count` data in file order: the count, total, maximum and minimum
    // become what adding them one by one with `Add` gives.
    void AddValues(const double* data, std::size_t count) {
        if (count == 0) return;
        if (Figures.Count == 0) {
            Figures.Maximum = data[0];
            Figures.Minimum = data[0];
        }
        Figures.Total =
            Kernel->AddAll(Figures.Total, data, count, Figures.Maximum, Figures.Minimum);
        Figures.Count += static_cast<std::int64_t>(count);
    }

    // One datum, by the rules themselves; AddValues gives the same figures
    // faster.
    void Add(double datum) {
        if (Figures.Count == 0) {
            Figures.Maximum = datum;
            Figures.Minimum = datum;
        } else {
            Figures.Maximum = total_in_order::LaterMaximum(Figures.Maximum, datum);
            Figures.Minimum = total_in_order::LaterMinimum(Figures.Minimum, datum);
        }
        Figures.Total = total_in_order::AddToTotalExtended(Figures.Total, datum);
        ++Figures.Count;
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
    // The datum after those added cannot be read; it stands at `place`.
    TRunOutcome BadNext(TDatumPlace place = {}) const {
        TRunOutcome outcome;
        outcome.Kind = roBadDatum;
        outcome.BadPosition = Figures.Count + 1;
        outcome.BadPlace = std::move(place);
        return outcome;
    }
    static TRunOutcome Cancelled() {
        TRunOutcome outcome;
        outcome.Kind = roCancelled;
        return outcome;
    }
    static TRunOutcome ReadFailed(int error) {
        TRunOutcome outcome;
        outcome.Kind = roReadFailed;
        outcome.ReadError = error;
        return outcome;
    }
};
