// The one-thread run: a reader's data added on the calling thread.
#pragma once

#include "DataReader.h"
#include "RunningFigures.h"
#include "Statistics.h"

// Reads the reader's data to their end on this thread, adding each to
// `figures`, and closes the reader. A stop by the observer, or a read that
// failed, ends the data early; whatever the bytes read so far held is then not
// a result.
TRunOutcome ReadOnOneThread(TDataReader& reader, TRunningFigures& figures);
