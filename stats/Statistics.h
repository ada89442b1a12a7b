// The results of a run: the figures, or where and why it stopped.
#pragma once

#include <cstdint>

#include "DatumPlace.h"
#include "ExtendedReal.h"

// The results of a run that read the whole file.
// With Count 0, Total is +0 and Mean, Maximum and Minimum hold no value.
struct TStatistics {
    double Total = 0.0;     // each addition formed in 80 bits, rounded back to double
    TExtended Mean = 0.0L;  // Total / Count, rounded once to 80 bits, never to double
    double Maximum = 0.0;
    double Minimum = 0.0;
    std::int64_t Count = 0;  // 64-bit: files of more than 2^31 - 1 data count right
};

enum TRunKind { roDone, roBadDatum, roCancelled, roReadFailed };

// roDone carries Statistics; roBadDatum carries BadPosition, the 1-based position
// among the file's data (not its lines) of the first datum that cannot be read,
// and BadPlace, where it stands (see TDatumPlace: its line is counted by the
// run only for a stream, which cannot be read again);
// roCancelled (only when an observer stopped the run) carries nothing;
// roReadFailed carries ReadError, the system's error number for a read of the
// file that failed before the data ended (no figures: they would be those of
// a part of the file, shown as if of all of it).
struct TRunOutcome {
    TRunKind Kind = roDone;
    TStatistics Statistics;
    std::int64_t BadPosition = 0;
    TDatumPlace BadPlace;
    int ReadError = 0;
};
