// The one-thread run's loop: a reader's batches added as they are converted.
#include "OneThreadRun.h"

#include <cstddef>

TRunOutcome ReadOnOneThread(TDataReader& reader, TRunningFigures& figures) {
    // Converting a batch and then adding it keeps the adding's chain of sums
    // out of the conversion's loop. A batch of 1024 values (8 KiB, well
    // inside the first-level cache) spares most of each call's set-up: the
    // typical file on one core took 0.97 of the time of batches of 256, the
    // same as batches of 4096.
    constexpr std::size_t kBatch = 1024;
    double values[kBatch];
    for (;;) {
        const TDataReader::TValues read = reader.NextValues(values, kBatch);
        figures.AddValues(values, read.Count);
        if (read.Stop == rrValue) continue;
        const bool cancelled = reader.Cancelled();
        reader.Close();
        if (cancelled) return TRunningFigures::Cancelled();
        switch (read.Stop) {
            case rrBad:
                return figures.BadNext(reader.BadPlace());
            case rrFailed:
                return TRunningFigures::ReadFailed(reader.ReadError());
            default:
                return figures.Done();
        }
    }
}
