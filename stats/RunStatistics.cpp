#include "RunStatistics.h"

#include "DataReader.h"

namespace {

// The sum is formed in 80 bits and rounded back to double after every datum,
// never carried in extended precision from one datum to the next.
inline double AddToTotal(double total, double datum) {
    return static_cast<double>(static_cast<TExtended>(total) + static_cast<TExtended>(datum));
}

}  // namespace

TRunOutcome RunStatistics(const std::string& path, TRunObserver* observer) {
    TStatistics statistics;
    TDataReader reader(path, observer);
    for (;;) {
        const TReadResult read = reader.Next();
        if (read.Kind == rrEnd && !reader.Cancelled()) break;
        if (read.Kind != rrValue) {
            // A stop by the observer ends the data early; whatever the bytes
            // read so far held is not a result.
            const bool cancelled = reader.Cancelled();
            reader.Close();
            TRunOutcome outcome;
            if (cancelled) {
                outcome.Kind = roCancelled;
                return outcome;
            }
            outcome.Kind = roBadDatum;
            outcome.BadPosition = statistics.Count + 1;
            return outcome;
        }
        const double datum = read.Value;
        if (statistics.Count == 0) {
            statistics.Maximum = datum;
            statistics.Minimum = datum;
        } else {
            // On equality the later datum wins, so of +0 and -0 the later counts.
            if (!(statistics.Maximum > datum)) statistics.Maximum = datum;
            if (statistics.Minimum >= datum) statistics.Minimum = datum;
        }
        statistics.Total = AddToTotal(statistics.Total, datum);
        ++statistics.Count;
    }
    reader.Close();
    if (statistics.Count > 0) {
        statistics.Mean =
            static_cast<TExtended>(statistics.Total) / static_cast<TExtended>(statistics.Count);
    }
    TRunOutcome outcome;
    outcome.Kind = roDone;
    outcome.Statistics = statistics;
    return outcome;
}
