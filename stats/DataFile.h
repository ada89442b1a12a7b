#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "RunObserver.h"

// The system calls behind reading a data file, so that the scanners above it
// see only bytes.
//
// Opening never blocks (a FIFO with no writer opens at once and reads as
// empty) and never yields a directory; the file is opened read-only, without a
// lock, and the path is used as its bytes, unchanged ("a\0b" names nothing).
// Reads retry interrupted calls; a failed read reads as the end of the file.
// Closing is done once, by `Close` or the destructor, and its outcome is not
// reported.
//
// Waiting in slices: a file opened with `waitInSlices` that is a stream
// (FIFO, pipe, terminal: anything but a regular file) stays non-blocking, and
// `Read` waits for it with poll() in slices of kWaitSlice ms, asking the
// observer after each empty slice whether to wait on. A regular file, or any
// file opened without it, is read with plain blocking reads.
class TDataFile {
  public:
    TDataFile() = default;
    TDataFile(const std::string& path, bool waitInSlices);
    ~TDataFile() { Close(); }
    TDataFile(TDataFile&& other) noexcept;
    TDataFile& operator=(TDataFile&& other) noexcept;
    TDataFile(const TDataFile&) = delete;
    TDataFile& operator=(const TDataFile&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    // A regular file, whose size at opening `Size` tells; 0 for any other.
    bool IsRegular() const { return regular_; }
    std::uint64_t Size() const { return size_; }

    // Reads up to `size` bytes into `into`: the count read, 0 at the end of the
    // file or when the read failed, or kStopped when the file waits in slices
    // and `observer`, told `bytesSoFar` after an empty slice, said stop.
    std::ptrdiff_t Read(unsigned char* into, std::size_t size, TRunObserver* observer,
                        std::uint64_t bytesSoFar);
    static constexpr std::ptrdiff_t kStopped = -1;

    void Close();

    // A stream that delivers nothing is reported at least this often (ms).
    static constexpr int kWaitSlice = 40;

  private:
    int descriptor_ = -1;
    bool regular_ = false;
    bool waitsInSlices_ = false;
    std::uint64_t size_ = 0;
};
