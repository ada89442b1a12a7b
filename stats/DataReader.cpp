// Reading data from blocks of bytes: the scans and the conversion of each datum.
#include "DataReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "DataBytes.h"
#include "DatumValue.h"
#include "ShortData.h"

using short_data::IsDigit;
using short_data::kShortDatumRoom;
using short_data::kWhiteSpace;
using short_data::kWindowRoom;
using short_data::ScanShortDatum;

namespace {

constexpr int kEndOfData = -1;

// Written exponents saturate here: anything beyond ±340 reads the same, and a
// saturated count can neither overflow nor grow with the length of the datum.
constexpr std::int64_t kExponentSaturation = 100000;

constexpr bool IsSign(int c) {
    return c == '+' || c == '-';
}

// Where a reader with no bytes and no file stands: nothing, then the zero
// bytes every scan may look at.
constexpr unsigned char kNoBytes[TDataReader::kSentinelRoom] = {};

}  // namespace

TDataReader::TDataReader(const std::string& path, TRunObserver* observer)
    : blocks_(TDataFile(path, observer != nullptr), observer),
      cursor_(kNoBytes),
      limit_(kNoBytes),
      heldFrom_(kNoBytes),
      placer_(blocks_.CountsLines()) {
    if (blocks_.File().IsOpen()) {
        AllocateBlock();
        state_ = TState::Reading;
    }
}

TDataReader::TDataReader(const unsigned char* bytes, std::size_t size, TBlockReader rest,
                         bool countsLines)
    : blocks_(std::move(rest)),
      state_(TState::Reading),
      cursor_(bytes),
      limit_(bytes + size),
      limitOffset_(size),
      heldFrom_(bytes),
      placer_(countsLines || blocks_.CountsLines()) {
    if (size == 0) cursor_ = limit_ = heldFrom_ = kNoBytes;
    if (!blocks_.Ended()) AllocateBlock();
}

void TDataReader::AllocateBlock() {
    const TDataFile& file = blocks_.File();
    blockSize_ = file.ReadSize();
    // A small regular file needs no more than its size and one byte (to see
    // its end) rounded up to a page: its block then comes from the heap, not
    // from a mapping of its own made and unmade for one small run. A file
    // that grows meanwhile is read on in more reads.
    if (file.IsRegular()) {
        constexpr std::uint64_t kPage = TDataFile::kStreamReadSize;
        const std::uint64_t wanted = (file.Size() + 1 + kPage - 1) / kPage * kPage;
        if (wanted < blockSize_) blockSize_ = static_cast<std::size_t>(wanted);
    }
    // Left uninitialised: only the bytes read and the zero bytes after them
    // are ever looked at.
    buffer_.reset(new unsigned char[kCarryRoom + blockSize_ + kSentinelRoom]);
}

TDataReader::~TDataReader() {
    Close();
}

void TDataReader::Close() {
    blocks_.Close();
    state_ = TState::Closed;
}

// Reads the next block. Returns false when no more bytes come: the end of the
// file, a Ctrl-Z, a stop by the observer or a failed read (which `EndOfData`
// then reports), after which nothing more is read.
bool TDataReader::Refill() {
    if (blocks_.Ended()) return false;
    placer_.BeforeReplacing(heldFrom_, limit_, OffsetOf(heldFrom_));
    const std::size_t size = blocks_.Read(Block(), blockSize_);
    std::memset(Block() + size, 0, kSentinelRoom);
    cursor_ = Block();
    limit_ = Block() + size;
    limitOffset_ += size;
    heldFrom_ = Block();
    // An empty block only comes with the end of the data.
    return size > 0;
}

// Reads the next block after the bytes not yet scanned (fewer than
// kCarryRoom), which move to just before it. Returns false, leaving those
// bytes as they were, at the end of the data.
bool TDataReader::RefillKeepingRest() {
    static_assert(kCarryRoom >= kWindowRoom, "the bytes left before the block end must fit");
    const auto rest = static_cast<std::size_t>(limit_ - cursor_);
    // A stream's lines are counted up to the rest, which is still to be read.
    placer_.CountDone(heldFrom_, static_cast<std::size_t>(cursor_ - heldFrom_),
                      OffsetOf(heldFrom_));
    unsigned char* restStart = Block() - rest;
    std::memmove(restStart, cursor_, rest);
    cursor_ = restStart;
    limit_ = Block();
    heldFrom_ = limit_;
    if (Refill()) {
        cursor_ = heldFrom_ = restStart;
        return true;
    }
    // No new bytes: the rest is all there is, followed by its zero bytes.
    cursor_ = heldFrom_ = restStart;
    limit_ = Block();
    std::memset(Block(), 0, kSentinelRoom);
    return false;
}

bool TDataReader::SkipBadDatum() {
    if (state_ != TState::Bad) return false;
    // A zero byte may be part of the datum: the block end is told by `limit_`.
    for (;;) {
        const unsigned char* p = cursor_;
        while (p != limit_ && !kWhiteSpace.isWhiteSpace[*p]) ++p;
        cursor_ = p;
        if (p != limit_) break;
        if (!Refill()) {
            state_ = TState::Ended;
            return true;
        }
    }
    state_ = TState::Reading;
    return true;
}

int TDataReader::PeekByte() {
    if (cursor_ == limit_ && !Refill()) return kEndOfData;
    return *cursor_;
}

// Takes every digit that follows, across block ends. Returns whether any was
// taken.
template <class OnDigit>
bool TDataReader::TakeDigits(OnDigit onDigit) {
    bool any = false;
    for (;;) {
        const unsigned char* p = cursor_;
        while (IsDigit(*p)) {
            onDigit(*p - '0');
            ++p;
        }
        any |= p != cursor_;
        cursor_ = p;
        // The sentinel zero byte stopped the loop at the block end: go on in
        // the next block; any other stop is a byte that is not a digit.
        if (p != limit_ || !Refill()) return any;
    }
}

TReadResult TDataReader::Next() {
    switch (state_) {
        case TState::Reading:
            break;
        case TState::Ended:
            return EndOfData();
        case TState::Bad:
        case TState::Closed:
            return {rrBad, 0.0};
    }

    // Skip white space; the zero byte after the block stops the loop there.
    const unsigned char* p = cursor_;
    for (;;) {
        while (kWhiteSpace.isWhiteSpace[*p]) ++p;
        if (p != limit_) break;
        if (!Refill()) {
            state_ = TState::Ended;
            return EndOfData();
        }
        p = cursor_;
    }
    cursor_ = p;

    if (limit_ - p >= kShortDatumRoom) {
        TScannedDatum datum;
        if (const unsigned char* end = ScanShortDatum(p, datum)) {
            cursor_ = end;
            return {rrValue, DatumValue(datum)};
        }
    }
    return NextByteByByte();
}

TDataReader::TValues TDataReader::NextValues(double* values, std::size_t capacity) {
    std::size_t count = 0;
    while (count < capacity) {
        if (state_ == TState::Reading) {
            // Short data in one loop, without the checks of `Next` on every
            // datum; near the block end the next block is read behind the
            // bytes left, and the loop goes on. Anything else, and the last
            // bytes of the data, go through `Next`.
            count = kernel_->ConvertBatch(cursor_, limit_, values, count, capacity,
                                          !blocks_.Ended(), scanMemory_);
            if (count == capacity) break;
            if (!blocks_.Ended() && limit_ - cursor_ < kWindowRoom && RefillKeepingRest()) continue;
        }
        const TReadResult read = Next();
        if (read.Kind != rrValue) return {count, read.Kind};
        values[count++] = read.Value;
    }
    return {count, rrValue};
}

// The general scan: any length of datum, across block ends, one byte at a time.
TReadResult TDataReader::NextByteByByte() {
    const TReadResult bad{rrBad, 0.0};
    placer_.DatumStartsAt(OffsetOf(cursor_));
    auto endWith = [this](TReadResult result) {
        state_ = result.Kind == rrBad ? TState::Bad : TState::Ended;
        if (result.Kind == rrBad) placer_.PlaceBadDatum(heldFrom_, limit_, OffsetOf(heldFrom_));
        return result;
    };

    int c = PeekByte();
    TScannedDatum datum;
    if (IsSign(c)) {
        datum.Negative = c == '-';
        TakeByte();
    }

    // Mantissa: the first 17 significant digits go into Digits; integer digits
    // after them still count for the magnitude, fraction digits after them
    // count for nothing. Leading zeros are not significant.
    int kept = 0;
    std::uint64_t digits = 0;
    std::int64_t scale = 0;
    bool anyDigit = TakeDigits([&](int d) {
        if (kept < kDigitsRead) {
            if (digits != 0 || d != 0) {
                digits = digits * 10 + static_cast<unsigned>(d);
                ++kept;
            }
        } else {
            ++scale;
        }
    });
    if (PeekByte() == '.') {
        TakeByte();
        anyDigit |= TakeDigits([&](int d) {
            if (kept < kDigitsRead) {
                if (digits != 0 || d != 0) {
                    digits = digits * 10 + static_cast<unsigned>(d);
                    ++kept;
                }
                --scale;
            }
        });
    }
    if (!anyDigit) return endWith(PeekByte() == kEndOfData ? EndOfData() : bad);
    datum.Digits = digits;
    datum.Scale = scale;

    c = PeekByte();
    if (c == 'e' || c == 'E') {
        TakeByte();
        bool exponentNegative = false;
        c = PeekByte();
        if (IsSign(c)) {
            exponentNegative = c == '-';
            TakeByte();
            c = PeekByte();
        }
        if (!IsDigit(c)) return endWith(c == kEndOfData ? EndOfData() : bad);
        std::int64_t exponent = 0;
        TakeDigits([&](int d) {
            if (exponent < kExponentSaturation) exponent = exponent * 10 + d;
        });
        datum.WrittenExponent = exponentNegative ? -exponent : exponent;
    }
    return {rrValue, DatumValue(datum)};
}
