// The pipeline: reading chunks, converting them on workers, adding them in order.
#include "PipelinedRun.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "BlockReader.h"
#include "ChunkArena.h"
#include "DataBytes.h"
#include "DataReader.h"
#include "OneThreadRun.h"
#include "RunningFigures.h"

namespace {

constexpr std::size_t kSentinelRoom = TDataReader::kSentinelRoom;
// Chunks in flight for each worker: one it converts, one waiting for it.
constexpr int kSlotsPerWorker = 2;

// One chunk of the data and, once a worker has converted it, its values.
struct TChunk {
    unsigned char* Bytes = nullptr;  // Size bytes, then kSentinelRoom zero bytes (in the arena)
    std::size_t Size = 0;
    // Two data need at least three bytes ("1 1", "1-1", ".1.1"), so n data at
    // least 2n - 1: a chunk of S bytes holds at most (S + 1) / 2 values.
    std::unique_ptr<double[]> Values;
    std::size_t ValueCount = 0;
    bool Bad = false;        // the datum after the values cannot be read
    bool Converted = false;  // guarded by the pipeline's mutex
    // For placing a bad datum: where the chunk begins in the data, the lines
    // before it (counted for a stream only), and the bad datum's place in it.
    std::uint64_t Start = 0;
    TLineCount LinesBefore;
    TDatumPlace BadPlace;
};

// Scans and converts a chunk with the one-thread run's own reader.
void Convert(TChunk& chunk) {
    TDataReader reader = TDataReader::OfBytes(chunk.Bytes, chunk.Size);
    // The values array holds every datum the chunk can hold, so one call
    // reads them all.
    const TDataReader::TValues read =
        reader.NextValues(chunk.Values.get(), (chunk.Size + 1) / 2 + 1);
    chunk.Bad = read.Stop == rrBad;
    chunk.ValueCount = read.Count;
    if (chunk.Bad) chunk.BadPlace = reader.BadPlace();
}

// Who owns chunk n, in slot n % slots_.size(), at each step. The counters,
// adding_, badAdded_ and Converted change only under mutex_; what a step's
// owner touches, it touches without the lock.
//
// | Step       | While                  | Owner: what it touches   | Left when, by          |
// |------------|------------------------|--------------------------|------------------------|
// | free       | dispatched_ <= n,      | the reading thread:      | Dispatch: Converted =  |
// |            | n < added_ + slots     | Bytes, Size, Start,      | false, ++dispatched_   |
// |            |                        | LinesBefore              |                        |
// | dispatched | claimed_ <= n,         | nobody: it waits         | Work, HelpOrWait (or   |
// |            | n < dispatched_        |                          | Dispatch with no       |
// |            |                        |                          | workers): ++claimed_   |
// | converting | n < claimed_,          | the claiming thread:     | ConvertAndAdd:         |
// |            | !Converted             | Values, ValueCount, Bad, | Converted = true       |
// |            |                        | BadPlace                 |                        |
// | converted  | Converted, not adding  | nobody: it waits for the | AddConvertedChunks,    |
// |            |                        | chunks before it         | n == added_ and no one |
// |            |                        |                          | adding: adding_ = true |
// | adding     | n == added_, adding_   | the adding thread: reads | AddConvertedChunks:    |
// |            |                        | the chunk, owns figures_ | adding_ = false,       |
// |            |                        |                          | ++added_               |
// | added      | n < added_             | free again, as n + slots |                        |
//
// A chunk with a bad datum leaves the adding with badAdded_ set instead of
// ++added_, badOutcome_ holding its outcome: no later chunk is added. A chunk
// that cannot be cut (TFill::Uncuttable) is never dispatched: the reading
// thread keeps its slot and, once every chunk before it is added, reads on
// from its bytes alone (ReadRestOnThisThread).
class TPipeline {
  public:
    // Takes `file` only once its memory is had.
    TPipeline(TDataFile& file, TRunObserver* observer, const TPipelineShape& shape)
        : chunkBytes_(std::max<std::size_t>(shape.ChunkBytes, 1)),
          readBytes_(std::max<std::size_t>(shape.ReadBytes, 1)),
          capacity_(2 * chunkBytes_ + readBytes_),
          carry_(new unsigned char[capacity_]),
          slots_(static_cast<std::size_t>(kSlotsPerWorker * std::max(shape.Workers, 1) + 2)),
          arena_(slots_.size(), capacity_ + kSentinelRoom) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            // Left uninitialised: pages that no chunk reaches are never touched.
            slots_[i].Bytes = arena_.Array(i);
            slots_[i].Values.reset(new double[(capacity_ + 1) / 2 + 1]);
        }
        blocks_ = TBlockReader(std::move(file), observer);
        try {
            // The calling thread converts too, between its reads and adds.
            for (int i = 1; i < std::max(shape.Workers, 1); ++i)
                workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // Fewer workers than asked; the calling thread converts anyway.
        } catch (const std::bad_alloc&) {
            // The same, for want of memory for a thread's state.
        }
    }
    ~TPipeline() { StopWorkers(); }
    TPipeline(const TPipeline&) = delete;
    TPipeline& operator=(const TPipeline&) = delete;

    TRunOutcome Run();

  private:
    enum class TFill { Dispatched, Cancelled, Uncuttable };
    using TLock = std::unique_lock<std::mutex>;

    TChunk& Slot(std::uint64_t sequence) { return slots_[sequence % slots_.size()]; }
    TFill FillNext();
    void Dispatch(TChunk& chunk);
    TRunOutcome ReadRestOnThisThread();
    void Work();
    void ConvertAndAdd(TChunk& chunk);
    void AddConvertedChunks(TLock& lock);
    void HelpOrWait(TLock& lock);
    TRunOutcome EndWithBadDatum();
    TDatumPlace PlaceInData(const TChunk& chunk) const;
    void StopWorkers();

    TBlockReader blocks_;
    // A stream's lines are counted chunk by chunk as they are handed on.
    TLineCount lines_;
    std::uint64_t dispatchedBytes_ = 0;  // where the next chunk begins in the data
    const std::size_t chunkBytes_;
    const std::size_t readBytes_;
    const std::size_t capacity_;  // the most bytes a chunk can hold
    // The bytes after the last cut, which begin the next chunk.
    std::unique_ptr<unsigned char[]> carry_;
    std::size_t carrySize_ = 0;
    std::size_t uncutSize_ = 0;  // bytes of a chunk that could not be cut
    TRunningFigures figures_;

    std::vector<TChunk> slots_;  // chunk n lives in slot n % size
    TChunkArena arena_;          // the slots' bytes
    // Guarded by the mutex:
    std::uint64_t dispatched_ = 0;  // chunks handed to the workers; written by the reader only
    std::uint64_t claimed_ = 0;     // chunks a thread has taken to convert
    std::uint64_t added_ = 0;       // chunks added, in file order
    bool adding_ = false;           // a thread adds (figures_ is its alone meanwhile)
    bool badAdded_ = false;         // the chunk with the bad datum was added: badOutcome_ holds
    TRunOutcome badOutcome_;
    bool stop_ = false;
    std::atomic<bool> badSeen_{false};
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable converted_;
    std::vector<std::thread> workers_;
};

void TPipeline::Work() {
    for (;;) {
        TLock lock(mutex_);
        workReady_.wait(lock, [this] { return stop_ || claimed_ < dispatched_; });
        if (stop_) return;
        TChunk& chunk = Slot(claimed_++);
        lock.unlock();
        ConvertAndAdd(chunk);
    }
}

// Converts a chunk taken, then adds it and the converted chunks after it
// unless the chunks before it are still to be converted or another thread is
// adding (which then goes on with this one).
void TPipeline::ConvertAndAdd(TChunk& chunk) {
    Convert(chunk);
    if (chunk.Bad) badSeen_.store(true, std::memory_order_relaxed);
    TLock lock(mutex_);
    chunk.Converted = true;
    AddConvertedChunks(lock);
    lock.unlock();
    converted_.notify_one();
}

// The adding, in file order, by whichever thread finds the next chunk
// converted and nobody adding; the mutex is let go while the values are
// added. Stops after the chunk with a bad datum.
void TPipeline::AddConvertedChunks(TLock& lock) {
    while (!adding_ && !badAdded_ && added_ < dispatched_ && Slot(added_).Converted) {
        TChunk& chunk = Slot(added_);
        adding_ = true;
        lock.unlock();
        figures_.AddValues(chunk.Values.get(), chunk.ValueCount);
        const TRunOutcome bad = chunk.Bad ? figures_.BadNext(PlaceInData(chunk)) : TRunOutcome{};
        lock.lock();
        adding_ = false;
        if (chunk.Bad) {
            badAdded_ = true;
            badOutcome_ = bad;
        } else {
            ++added_;
        }
        // The calling thread may wait for a free slot or for the end.
        converted_.notify_one();
    }
}

// With chunks dispatched and not all added: converts one no worker has
// taken, or adds, or else waits until a chunk is converted or added.
void TPipeline::HelpOrWait(TLock& lock) {
    if (claimed_ < dispatched_) {
        TChunk& chunk = Slot(claimed_++);
        lock.unlock();
        ConvertAndAdd(chunk);
        return;
    }
    const std::uint64_t added = added_;
    AddConvertedChunks(lock);
    if (added_ == added && !badAdded_) converted_.wait(lock);
}

TRunOutcome TPipeline::EndWithBadDatum() {
    blocks_.Close();
    return badOutcome_;
}

TDatumPlace TPipeline::PlaceInData(const TChunk& chunk) const {
    TDatumPlace place = chunk.BadPlace;
    place.Offset += chunk.Start;
    if (blocks_.CountsLines()) PlaceAfterCount(chunk.LinesBefore, chunk.Start, chunk.Bytes, place);
    return place;
}

void TPipeline::StopWorkers() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    workReady_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

void TPipeline::Dispatch(TChunk& chunk) {
    std::memset(chunk.Bytes + chunk.Size, 0, kSentinelRoom);
    chunk.Start = dispatchedBytes_;
    dispatchedBytes_ += chunk.Size;
    if (blocks_.CountsLines()) {
        chunk.LinesBefore = lines_;
        lines_.Count(chunk.Bytes, chunk.Size, chunk.Start);
    }
    {
        std::lock_guard lock(mutex_);
        chunk.Converted = false;
        ++dispatched_;
        if (workers_.empty()) ++claimed_;
    }
    if (workers_.empty())
        ConvertAndAdd(chunk);
    else
        workReady_.notify_one();
}

// Reads the next chunk, read by read, telling the observer, and hands it to
// the workers cut just after its last white-space byte. A chunk with no white
// space yet reads on, one read at a time, until it is full.
//
// Every read is bounded by the room left in the chunk, never by what earlier
// reads brought: a stream's reads come back short at any size.
TPipeline::TFill TPipeline::FillNext() {
    TChunk& chunk = Slot(dispatched_);
    unsigned char* bytes = chunk.Bytes;
    std::memcpy(bytes, carry_.get(), carrySize_);
    std::size_t size = carrySize_;
    carrySize_ = 0;
    std::size_t wanted = chunkBytes_;
    std::size_t searched = 0;  // bytes before this hold no white space
    for (;;) {
        while (size < wanted && !blocks_.Ended())
            size += blocks_.Read(bytes + size, std::min(readBytes_, capacity_ - size));
        if (blocks_.Cancelled()) return TFill::Cancelled;
        if (blocks_.Ended()) {
            // The last chunk ends where the data end, however they end.
            blocks_.Close();
            chunk.Size = size;
            Dispatch(chunk);
            return TFill::Dispatched;
        }
        std::size_t cut = size;
        while (cut > searched && !data_bytes::IsWhiteSpace(bytes[cut - 1])) --cut;
        if (cut > searched) {
            carrySize_ = size - cut;
            std::memcpy(carry_.get(), bytes + cut, carrySize_);
            chunk.Size = cut;
            Dispatch(chunk);
            return TFill::Dispatched;
        }
        if (size == capacity_) {
            uncutSize_ = size;
            return TFill::Uncuttable;
        }
        searched = size;
        wanted = size + 1;  // one more read, whatever it brings
    }
}

// A chunk without white space: every chunk before it is added, then one
// reader goes on from its bytes through the rest of the file.
TRunOutcome TPipeline::ReadRestOnThisThread() {
    for (;;) {
        TLock lock(mutex_);
        if (badAdded_) return EndWithBadDatum();
        if (added_ == dispatched_) break;
        HelpOrWait(lock);
    }
    StopWorkers();
    TChunk& uncut = Slot(dispatched_);
    std::memset(uncut.Bytes + uncutSize_, 0, kSentinelRoom);
    TDataReader reader =
        TDataReader::OfBytesThenBlocks(uncut.Bytes, uncutSize_, std::move(blocks_));
    reader.StartAt(dispatchedBytes_, lines_);
    return ReadOnOneThread(reader, figures_);
}

// The calling thread reads while a slot is free; otherwise it converts or
// adds what waits, and returns once every chunk is added or a bad datum is.
TRunOutcome TPipeline::Run() {
    for (;;) {
        TLock lock(mutex_);
        if (badAdded_) return EndWithBadDatum();
        const bool canRead = !blocks_.Ended() && !badSeen_.load(std::memory_order_relaxed) &&
                             dispatched_ - added_ < slots_.size();
        if (canRead) {
            lock.unlock();
            switch (FillNext()) {
                case TFill::Dispatched:
                    continue;
                case TFill::Cancelled:
                    blocks_.Close();
                    return TRunningFigures::Cancelled();
                case TFill::Uncuttable:
                    return ReadRestOnThisThread();
            }
        }
        // Every chunk added: the data ended, or a read failed (a bad datum
        // in the bytes read before it returned above).
        if (added_ == dispatched_)
            return blocks_.Failed() ? TRunningFigures::ReadFailed(blocks_.Error())
                                    : figures_.Done();
        HelpOrWait(lock);
    }
}

}  // namespace

TRunOutcome RunPipelined(TDataFile&& file, TRunObserver* observer, const TPipelineShape& shape) {
    TPipeline pipeline(file, observer, shape);
    return pipeline.Run();
}

TRunOutcome RunPipelined(const std::string& path, TRunObserver* observer,
                         const TPipelineShape& shape) {
    TDataFile file(path, observer != nullptr);
    if (!file.IsOpen()) return TRunningFigures().BadNext();
    return RunPipelined(std::move(file), observer, shape);
}
