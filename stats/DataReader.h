// The reader: the data of a file (or of bytes in memory), one datum or one batch at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "BlockReader.h"
#include "DataFile.h"
#include "DatumPlace.h"
#include "ReadResult.h"
#include "RunObserver.h"
#include "kernels/Kernel.h"

// Yields the data of one data file, one `Next` at a time.
//
// The file is a stream of bytes read front to back in blocks, once (of the
// size TDataFile::ReadSize gives: 128 KiB for a regular file named by its
// path, 4096 bytes for a stream or standard input).
// White space (blank, tab, LF, VT, FF, CR) separates data; a datum is
//   [+|-] digits [. digits] [(e|E) [+|-] digits]
// with at least one digit before the exponent. The scan is greedy and never
// goes back, so a byte that cannot continue a datum begins the next one:
//   "12 +3.5e2"  -> 12, 350, rrEnd
//   "1-2"        -> 1, -2, rrEnd
//   "1.2.3"      -> 1.2, 0.3, rrEnd
//   "12abc"      -> 12, rrBad            (the letter cannot begin a datum)
//   "5e\n"       -> rrBad                (a required exponent digit is missing)
//   "5e"         -> rrEnd                (the data ended inside the datum)
//   "1 2\x1a 3"  -> 1, 2, rrEnd          (Ctrl-Z ends the data)
// After rrEnd, rrBad or rrFailed every later call returns the same.
//
// A read the system fails is not the end of the data: where the scan would
// have met the end there, `Next` returns rrFailed instead of rrEnd. A bad
// datum in the bytes read before the failure is still rrBad.
//
// Creation never fails: a missing file, a directory, or a file that cannot be
// opened for reading makes the first `Next` return rrBad. The path is used as
// its bytes, unchanged. The file is opened read-only, without a lock; a FIFO
// opened before its writer is waited on (see TDataFile).
//
// With an observer, each block read is reported to it with the bytes read so
// far, and a stream that delivers nothing is waited on in slices (see
// TDataFile), reporting between them. When the observer says stop, nothing
// more is read: the data end there (`Next` goes on to rrEnd, or finishes what
// the bytes already read hold) and `Cancelled` tells the caller why.
class TDataReader {
  public:
    explicit TDataReader(const std::string& path, TRunObserver* observer = nullptr);
    // A file already open, read from where it stands (a file that is not
    // open holds no data: rrEnd).
    static TDataReader OfFile(TDataFile file, TRunObserver* observer = nullptr) {
        return TDataReader(nullptr, 0, TBlockReader(std::move(file), observer));
    }
    // A file already open, read from where it stands, with its lines counted
    // whatever kind of file it is, so that every bad datum is placed, its line
    // and column too, as it is met: a check of the whole file (see
    // SkipBadDatum) never reads it a second time.
    static TDataReader OfFileCountingLines(TDataFile file) {
        return TDataReader(nullptr, 0, TBlockReader(std::move(file), nullptr), true);
    }
    // Bytes already in memory, and nothing after them: the pipelined run
    // scans its chunks this way. The `size` bytes must be followed by
    // kSentinelRoom readable zero bytes, and must hold no Ctrl-Z.
    static TDataReader OfBytes(const unsigned char* bytes, std::size_t size) {
        return TDataReader(bytes, size, TBlockReader());
    }
    // Bytes already in memory (as for OfBytes), then the rest of the file
    // from `rest`: the data are those of the bytes followed by the rest,
    // exactly as if the file had been read from where the bytes began. The
    // pipelined run goes on this way when a datum outgrows a chunk.
    static TDataReader OfBytesThenBlocks(const unsigned char* bytes, std::size_t size,
                                         TBlockReader rest) {
        return TDataReader(bytes, size, std::move(rest));
    }
    ~TDataReader();
    TDataReader(const TDataReader&) = delete;
    TDataReader& operator=(const TDataReader&) = delete;

    TReadResult Next();

    // Reads up to `capacity` data into `values`, as that many calls of `Next`
    // would, but in one loop over the block (with the scan of the kernel that
    // was active when the reader was made): returns how many were read and,
    // when fewer than `capacity`, the rrEnd or rrBad that stopped them (after
    // which `Next` returns the same). `Stop` is rrValue when all were read.
    struct TValues {
        std::size_t Count;
        TReadKind Stop;
    };
    TValues NextValues(double* values, std::size_t capacity);

    // After rrBad: passes over the rest of the bad datum, up to the white
    // space or the end of the data after it, and reads on from there, so that
    // the next `Next` gives the datum after it (or rrEnd). `BadPlace` keeps the
    // bad datum's place until the next one is met. Returns false, doing
    // nothing, where the last result was not rrBad of an open file.
    //   "1 x2y 3" -> 1, rrBad, (skip) 3, rrEnd
    //   "12abc 4" -> 12, rrBad (abc), (skip) 4, rrEnd
    bool SkipBadDatum();
    // Closes the file; may be called more than once. Its outcome is not reported.
    void Close();

    // Where the datum that gave rrBad stands (see TDatumPlace), set when it
    // is met: its offset from where the reader began (plus `StartAt`'s); its
    // text as far as its bytes are at hand (a regular file's text and line
    // are had by reading it again); its line and column when the reader
    // counts lines, which it does for a stream (FIFO, pipe, socket, terminal)
    // alone, block by block as the blocks are replaced.
    const TDatumPlace& BadPlace() const { return placer_.BadPlace(); }
    // The reader's first byte stands at `offset` of the data, and for a
    // stream `lines` were counted before it (the pipelined run's reader that
    // goes on after its chunks). Called before the first `Next`.
    void StartAt(std::uint64_t offset, const TLineCount& lines) {
        limitOffset_ += offset;
        placer_.StartAt(lines);
    }

    // Whether the observer stopped the reading.
    bool Cancelled() const { return blocks_.Cancelled(); }
    // The system's error number for the read that failed (after rrFailed).
    int ReadError() const { return blocks_.Error(); }

    // A zero byte always follows the valid bytes, so the scanning loops stop at
    // the block end without a bounds check of their own; 8 more zero bytes let
    // a loop load a whole 64-bit word at any position before the end.
    static constexpr std::size_t kSentinelRoom = 16;

  private:
    enum class TState { Reading, Ended, Bad, Closed };

    TDataReader(const unsigned char* bytes, std::size_t size, TBlockReader rest,
                bool countsLines = false);

    TReadResult NextByteByByte();
    // Where no more bytes come: rrEnd, or rrFailed when a read failed.
    TReadResult EndOfData() const { return {blocks_.Failed() ? rrFailed : rrEnd, 0.0}; }
    bool Refill();
    bool RefillKeepingRest();
    int PeekByte();
    void TakeByte() { ++cursor_; }
    template <class OnDigit>
    bool TakeDigits(OnDigit onDigit);
    // Placing a bad datum, off the way of the data that can be read.
    std::uint64_t OffsetOf(const unsigned char* p) const {
        return limitOffset_ - static_cast<std::uint64_t>(limit_ - p);
    }

    // Reading: the file's blocks.
    TBlockReader blocks_;
    TState state_ = TState::Bad;
    // Scanning: the bytes in memory not yet scanned, from cursor_ to limit_.
    const unsigned char* cursor_;
    const unsigned char* limit_;
    // NextValues's scan: the kernel active when the reader was made.
    const kernels::TKernel* kernel_ = &kernels::ActiveKernel();
    kernels::TBatchState scanMemory_;
    // Placing a bad datum: the offset of the byte at limit_ and the first
    // byte still in memory, which the placer is told of before they go.
    std::uint64_t limitOffset_ = 0;
    const unsigned char* heldFrom_;
    TBadDatumPlacer placer_;
    // Blocks of blockSize_ bytes are read to Block(); the bytes before it take
    // the last bytes of the block before, so that the batch scan can go on
    // across the block end as if the data were one stretch. Allocated only
    // for a reader that reads a file (not for a chunk in memory alone).
    static constexpr std::size_t kCarryRoom = 128;
    std::size_t blockSize_ = 0;
    std::unique_ptr<unsigned char[]> buffer_;
    unsigned char* Block() { return buffer_.get() + kCarryRoom; }
    void AllocateBlock();
};
