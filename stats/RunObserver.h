// A run's progress, told to whoever watches it, who may stop it.
#pragma once

#include <cstdint>

// Told how far a run has read, and able to stop it. Called on the thread that
// reads the file, in file order: after each block read with the total bytes read
// so far, and, while the run waits on a stream (FIFO, pipe, terminal) that
// delivers nothing, at least every 50 ms with the same count. Return false to
// stop the run: it closes the file and returns roCancelled promptly (well within 0.1 s).
//
// The counts never decrease; after the last block they equal the bytes read from
// the file (its size, for a regular file read to its end or to the block that
// holds a Ctrl-Z). A run given no observer never waits with a timeout and is
// exactly the run without one.
class TRunObserver {
  public:
    virtual ~TRunObserver() = default;
    virtual bool Continue(std::uint64_t bytesRead) = 0;
};
