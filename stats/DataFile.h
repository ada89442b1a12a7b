// A data file opened for a run: its bytes, its end, or a read that failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "RunObserver.h"
#include "system/SystemCalls.h"

// A data file as the runs read it: bytes, the end of the file, or a read that
// failed, whatever the file is (a regular file, a FIFO, a pipe, a terminal).
// The rules of waiting and ending are here; the system's calls behind them are
// in system/SystemCalls.h.
//
// Opening never blocks and never yields a directory; the file is opened
// read-only, without a lock, and the path is used as its bytes, unchanged
// ("a\0b" names nothing). What stopped an open is kept in `Error`.
//
// Reading: `Read` retries interrupted calls and waits for a stream that has
// nothing yet, so its only ends are the end of the file and a read
// that failed (kFailed, with the system's error in `Error`): a failed read is
// never taken for the end of the data. A FIFO opened before any writer waits
// for one, as other readers of a FIFO do: before its first byte, its end comes
// only once a writer has come and gone.
//
// Waiting in slices: a file opened with `waitInSlices` that is a stream (FIFO,
// pipe, terminal: anything but a regular file) is waited for in slices of
// kWaitSlice ms, asking the observer after each empty slice whether to wait
// on. Without it, a stream is waited for as long as it takes.
//
// Read sizes: a regular file opened by its path is read kFileReadSize bytes at
// a time, and the system is told that it will be read front to back (so it
// reads ahead further); a stream, or a descriptor handed over (standard input,
// whose position after the run its owner may rely on), kStreamReadSize bytes
// at a time. `ReadSize` tells which; no figure depends on it.
//
// Closing is done once, by `Close` or the destructor, and its outcome is not
// reported.
class TDataFile {
  public:
    TDataFile() = default;
    TDataFile(const std::string& path, bool waitInSlices);
    // An open descriptor (a pipe's end, say), read from where it stands,
    // waiting as long as it takes. The file reads through a duplicate, so
    // `descriptor` itself stays open; one that is not open fails with EBADF.
    static TDataFile FromDescriptor(system_calls::THandle descriptor);
    // The program's standard input, the same way.
    static TDataFile StandardInput();
    ~TDataFile() { Close(); }
    TDataFile(TDataFile&& other) noexcept;
    TDataFile& operator=(TDataFile&& other) noexcept;
    TDataFile(const TDataFile&) = delete;
    TDataFile& operator=(const TDataFile&) = delete;

    bool IsOpen() const { return descriptor_ != system_calls::kNoHandle; }
    // A regular file, whose bytes from where reading starts to its end at
    // opening `Size` tells; 0 for any other.
    bool IsRegular() const { return regular_; }
    std::uint64_t Size() const { return size_; }
    // Where reading starts in a regular file (0 when opened by its path).
    std::uint64_t StartOffset() const { return start_; }
    // The bytes a read of this file should ask for (see above).
    std::size_t ReadSize() const { return largeReads_ ? kFileReadSize : kStreamReadSize; }
    static constexpr std::size_t kStreamReadSize = 4096;
    // Large enough that a read's system call costs little beside its copy, small
    // enough that the bytes read are still in the processor's cache when they
    // are scanned.
    static constexpr std::size_t kFileReadSize = 128 * 1024;
    // The system's error number for an open that failed (EISDIR for a
    // directory) or for the read that returned kFailed; 0 otherwise.
    int Error() const { return error_; }

    // Reads up to `size` bytes into `into`: the count read, 0 at the end of the
    // file, kFailed when the system failed to read (or the file is not open),
    // or kStopped when the file waits in slices and `observer`, told
    // `bytesSoFar` after an empty slice, said stop.
    std::ptrdiff_t Read(unsigned char* into, std::size_t size, TRunObserver* observer,
                        std::uint64_t bytesSoFar);
    static constexpr std::ptrdiff_t kStopped = -1;
    static constexpr std::ptrdiff_t kFailed = -2;

    // The same open file through a descriptor of its own, so that it can be
    // read again (`ReadAt`) after a run has read and closed this one; made
    // before the run, it starts where the run starts. Not open when the
    // system has no descriptor to spare.
    TDataFile Duplicate() const;
    // Reads up to `size` bytes at `offset` of a regular file, without moving
    // where `Read` goes on: the count read, 0 at the end of the file, or
    // kFailed.
    std::ptrdiff_t ReadAt(std::uint64_t offset, unsigned char* into, std::size_t size);

    void Close();

    // A stream that delivers nothing is reported at least this often (ms).
    static constexpr int kWaitSlice = 40;

  private:
    // Takes `descriptor` (open, not yet checked) as the file to read.
    void Adopt(system_calls::THandle descriptor, bool waitInSlices, bool openedByPath);
    bool WaitForBytes(TRunObserver* observer, std::uint64_t bytesSoFar);

    system_calls::THandle descriptor_ = system_calls::kNoHandle;
    int error_ = 0;
    bool regular_ = false;
    // A FIFO opened by its path that has given no byte yet: an empty read may
    // only mean that its writer has not come.
    bool fifo_ = false;
    bool waitsInSlices_ = false;
    bool largeReads_ = false;
    std::uint64_t size_ = 0;
    std::uint64_t start_ = 0;
};
