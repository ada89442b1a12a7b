// Reading a data file block by block: the one rule both runs take bytes by.
#pragma once

#include <cstddef>
#include <cstdint>

#include "DataFile.h"
#include "RunObserver.h"

// Reads a data file block by block: the one rule by which both runs (the
// reader's blocks and the pipeline's chunks) take bytes from the file.
//
// Each `Read` reads once and hands back the bytes of data it brought: all of
// them, or those before the first Ctrl-Z, which ends the data. With an
// observer, each read's bytes are counted and the observer is told the total;
// when it says stop (or says so while a stream waits, see TDataFile) the bytes
// of that read are no data. The data end, and nothing more is read, at the end
// of the file, at a Ctrl-Z, at a stop, or at a read the system failed:
//   "1 2"         -> Read gives 3 bytes; the next gives 0, Ended
//   "1 2\x1a 3"   -> Read gives 3 bytes and Ended at once
//   a failed read -> Read gives 0, Ended and Failed, Error the system's
//   a stop        -> Read gives 0, Ended and Cancelled
// A read may bring fewer bytes than asked for at any size (pipes, FIFOs);
// only 0 means the end.
class TBlockReader {
  public:
    // Nothing to read: Ended from the start.
    TBlockReader() = default;
    // `file` (not open: Ended from the start) with `observer` (may be null),
    // which was last told `bytesSoFar`.
    TBlockReader(TDataFile file, TRunObserver* observer, std::uint64_t bytesSoFar = 0);

    // Reads up to `room` bytes (at least 1) into `into`, unless Ended: the
    // bytes of data among them, 0 only when the data have ended.
    std::size_t Read(unsigned char* into, std::size_t room);

    bool Ended() const { return ended_; }
    bool Cancelled() const { return cancelled_; }
    bool Failed() const { return failed_; }
    // The system's error number for the read that failed (after Failed).
    int Error() const { return file_.Error(); }

    // A stream (FIFO, pipe, socket, terminal) is read once and cannot be read
    // again to place a bad datum: its lines are counted as its bytes pass.
    bool CountsLines() const { return countsLines_; }
    const TDataFile& File() const { return file_; }
    void Close() { file_.Close(); }

  private:
    TDataFile file_;
    TRunObserver* observer_ = nullptr;
    std::uint64_t bytesRead_ = 0;  // what the observer was last told
    bool ended_ = true;
    bool cancelled_ = false;
    bool failed_ = false;
    bool countsLines_ = false;
};
