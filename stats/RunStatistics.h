// A statistics run over one data file: the entry point of the engine.
#pragma once

#include <string>

#include "DataFile.h"
#include "RunObserver.h"
#include "Statistics.h"

// Reads the data file at `path` once, front to back, and returns its count,
// total, mean, maximum and minimum, or the position of the first datum that
// cannot be read:
//   "1 2 3\n"       -> roDone, Count 3, Total 6, Mean 2, Maximum 3, Minimum 1
//   "1 2 x 4"       -> roBadDatum, BadPosition 3
//   missing file    -> roBadDatum, BadPosition 1
//   ""              -> roDone, Count 0, Total +0
// Maximum and Minimum take the later of two equal data, so of +0 and -0 the one
// later in the file wins. The file is closed on every path before this returns.
// A total beyond the range of a double becomes an infinity, and +inf meeting
// -inf gives a NaN total and mean, as IEEE arithmetic has it.
//
// A read that the system fails (a disk or network file system giving up part
// way) ends the run with roReadFailed and the system's error number, never
// with the figures of the part read: a bad datum read before the failure is
// still roBadDatum. Memory that cannot be had ends it the same way, with
// the system's out-of-memory error (ENOMEM): where the system refuses the pipelined run's memory,
// the run reads on one thread, which needs a block of the file (it works in an address space of 4
// MiB); only where that too is refused is there no figure.
//
// With an observer, the run reports its progress to it (see TRunObserver) and
// returns roCancelled, with the file closed, soon after the observer asks it to
// stop, also while it waits for a FIFO's writer. Without one it waits as long
// as a stream takes.
TRunOutcome RunStatistics(const std::string& path, TRunObserver* observer = nullptr);

// The same on a file opened by the caller (standard input, a file whose
// opening the caller reports itself, or one whose size it looked at), read
// from where it stands; closed on return. A file that is not open is an
// unreadable first datum, as a path that cannot be opened is. With an
// observer, the file should be opened to wait in slices (see TDataFile).
TRunOutcome RunStatistics(TDataFile file, TRunObserver* observer = nullptr);
