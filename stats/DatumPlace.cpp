// Where a bad datum stands: counting lines, and reading a file again to place it.
#include "DatumPlace.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "DataBytes.h"
#include "DataFile.h"

namespace {

constexpr bool IsLineEnd(unsigned char c) {
    return c == '\n' || c == '\r';
}

using TBytes = unsigned char __attribute__((vector_size(16)));
using TFlags = signed char __attribute__((vector_size(16)));
constexpr std::size_t kStep = sizeof(TBytes);
// A lane's count grows by at most 1 a step: 255 steps fit in a byte.
constexpr std::size_t kStepsPerSum = 255;

TBytes Load(const unsigned char* bytes) {
    TBytes vector;
    std::memcpy(&vector, bytes, kStep);
    return vector;
}

// A comparison's lanes, -1 where it holds, as unsigned bytes (255), so that
// counts wrap around instead of overflowing: subtracting one adds 1.
TBytes Lanes(TFlags flags) {
    return reinterpret_cast<TBytes>(flags);
}

std::uint64_t LaneSum(TBytes counts) {
    std::uint64_t sum = 0;
    for (std::size_t lane = 0; lane < kStep; ++lane) sum += counts[lane];
    return sum;
}

// The line ends among bytes[0, steps * kStep) (bytes[steps * kStep] can be
// looked at), steps at most kStepsPerSum: each LF and each CR, less each CR
// before an LF.
std::uint64_t AllLineEnds(const unsigned char* bytes, std::size_t steps) {
    TBytes counts = {};
#pragma GCC unroll 4
    for (std::size_t i = 0; i != steps * kStep; i += kStep) {
        const TBytes here = Load(bytes + i);
        const TBytes cr = Lanes(here == '\r');
        counts += (cr & Lanes(Load(bytes + i + 1) == '\n')) - Lanes(here == '\n') - cr;
    }
    return LaneSum(counts);
}

// The LFs among bytes[0, steps * kStep), or, when a CR is among them, all
// line ends (AllLineEnds); steps at most kStepsPerSum.
std::uint64_t LineEndsIfNoCr(const unsigned char* bytes, std::size_t steps, bool& anyCr) {
    TBytes lfs = {}, crs = {};
#pragma GCC unroll 4
    for (std::size_t i = 0; i != steps * kStep; i += kStep) {
        const TBytes here = Load(bytes + i);
        lfs -= Lanes(here == '\n');
        crs |= Lanes(here == '\r');
    }
    anyCr = LaneSum(crs) != 0;
    return anyCr ? AllLineEnds(bytes, steps) : LaneSum(lfs);
}

// Line ends among bytes[0, size) whose next byte, bytes[size], can be looked
// at: each LF, and each CR that no LF follows (a CR LF is counted at its LF).
// Sixteen bytes a step with the compiler's generic vectors, which every
// target has (on x86-64, SSE2), in runs of up to 4080 bytes: a run counts
// only its LFs while no CR has been noted (`crsLately`, kept from one call to
// the next); once one has, every run counts every form at once. So a stream
// read at gigabytes a second is counted without being held up.
std::uint64_t LineEndsBefore(const unsigned char* bytes, std::size_t size, bool& crsLately) {
    std::uint64_t ends = 0;
    std::size_t i = 0;
    for (; size - i >= kStep;) {
        const std::size_t steps = std::min((size - i) / kStep, kStepsPerSum);
        ends +=
            crsLately ? AllLineEnds(bytes + i, steps) : LineEndsIfNoCr(bytes + i, steps, crsLately);
        i += steps * kStep;
    }
    for (; i < size; ++i)
        ends += (bytes[i] == '\n') | ((bytes[i] == '\r') & (bytes[i + 1] != '\n'));
    return ends;
}

// One past the last line end among bytes[from, size), or `from` when there is
// none. A stream of data on one long line has none in a whole block: such
// stretches are passed sixteen bytes a step.
std::size_t AfterLastLineEnd(const unsigned char* bytes, std::size_t from, std::size_t size) {
    std::size_t i = size;
    for (; i - from >= kStep; i -= kStep) {
        const TBytes here = Load(bytes + i - kStep);
        if (LaneSum(Lanes(here == '\n') | Lanes(here == '\r')) != 0) break;
    }
    for (; i > from; --i)
        if (IsLineEnd(bytes[i - 1])) return i;
    return from;
}

}  // namespace

void TLineCount::Count(const unsigned char* bytes, std::size_t size, std::uint64_t offset) {
    if (size == 0) return;
    std::size_t from = 0;
    // The LF of a CR LF whose CR was counted before: the line end is counted,
    // the line begins after the LF.
    if (AfterCr && bytes[0] == '\n') {
        from = 1;
        LineStart = offset + 1;
    }
    if (from < size) {
        // All but the last byte look at the byte after them; a CR at the end
        // counts now, and an LF that follows it is the case above.
        LineEnds += LineEndsBefore(bytes + from, size - 1 - from, CrSeen);
        LineEnds += IsLineEnd(bytes[size - 1]);
        const std::size_t after = AfterLastLineEnd(bytes, from, size);
        if (after != from) LineStart = offset + after;
    }
    AfterCr = bytes[size - 1] == '\r';
}

std::string DatumTextAt(const unsigned char* from, const unsigned char* limit) {
    const unsigned char* end = from;
    const unsigned char* last =
        from + std::min(static_cast<std::size_t>(limit - from), TDatumPlace::kTextBytes);
    // A Ctrl-Z ends the data, and so the datum, as white space does.
    while (end != last && !data_bytes::IsWhiteSpace(*end) && *end != data_bytes::kCtrlZ) ++end;
    return std::string(reinterpret_cast<const char*>(from), static_cast<std::size_t>(end - from));
}

void PlaceAfterCount(TLineCount lines, std::uint64_t countedTo, const unsigned char* bytes,
                     TDatumPlace& place) {
    if (place.Offset > countedTo)
        lines.Count(bytes, static_cast<std::size_t>(place.Offset - countedTo), countedTo);
    place.Line = lines.LineEnds + 1;
    place.Column = place.Offset - lines.LineStart + 1;
}

// Keeps the first bytes of the datum begun last if it began among the held
// bytes, or adds to those kept while fewer than TDatumPlace::kTextBytes are
// (at most that many bytes a block, also for a datum that has ended
// meanwhile).
void TBadDatumPlacer::BeforeReplacing(const unsigned char* heldFrom, const unsigned char* limit,
                                      std::uint64_t heldOffset) {
    if (!countsLines_) return;
    const auto held = static_cast<std::size_t>(limit - heldFrom);
    lines_.Count(heldFrom, held, heldOffset);
    const std::size_t room = TDatumPlace::kTextBytes;
    if (datumStart_ >= heldOffset) {
        const unsigned char* from = heldFrom + (datumStart_ - heldOffset);
        spanText_.assign(reinterpret_cast<const char*>(from),
                         std::min(static_cast<std::size_t>(limit - from), room));
        spanTextOffset_ = datumStart_;
    } else if (spanTextOffset_ == datumStart_ && spanText_.size() < room &&
               datumStart_ + spanText_.size() == heldOffset) {
        spanText_.append(reinterpret_cast<const char*>(heldFrom),
                         std::min(held, room - spanText_.size()));
    }
}

// Its line for a stream, and its text as far as its bytes are at hand (a
// regular file's are read again by whoever places it). A stream is not read on
// for the text: a writer that pauses after the datum would hold the report
// back.
void TBadDatumPlacer::PlaceBadDatum(const unsigned char* heldFrom, const unsigned char* limit,
                                    std::uint64_t heldOffset) {
    badPlace_.Offset = datumStart_;
    if (countsLines_) PlaceAfterCount(lines_, heldOffset, heldFrom, badPlace_);
    if (datumStart_ >= heldOffset) {
        badPlace_.Text = DatumTextAt(heldFrom + (datumStart_ - heldOffset), limit);
    } else if (spanTextOffset_ == datumStart_) {
        // Its bytes up to the memory's first one were kept, and they are
        // datum bytes, no white space; the text goes on in memory unless
        // enough were kept already.
        std::string text = spanText_;
        if (datumStart_ + text.size() == heldOffset) text += DatumTextAt(heldFrom, limit);
        badPlace_.Text = text.substr(0, TDatumPlace::kTextBytes);
    }
}

bool LocateByReadingAgain(TDataFile& file, TDatumPlace& place) {
    // Large reads: the file is read again from its start up to the datum.
    constexpr std::size_t kReadBytes = 64 * 1024;
    const std::unique_ptr<unsigned char[]> block(new unsigned char[kReadBytes]);
    TLineCount lines;
    std::uint64_t counted = 0;
    while (counted < place.Offset) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(kReadBytes, place.Offset - counted));
        const std::ptrdiff_t got = file.ReadAt(file.StartOffset() + counted, block.get(), wanted);
        if (got <= 0) return false;
        lines.Count(block.get(), static_cast<std::size_t>(got), counted);
        counted += static_cast<std::uint64_t>(got);
    }
    unsigned char text[TDatumPlace::kTextBytes];
    const std::ptrdiff_t got = file.ReadAt(file.StartOffset() + place.Offset, text, sizeof text);
    if (got <= 0) return false;
    place.Text = DatumTextAt(text, text + got);
    PlaceAfterCount(lines, counted, nullptr, place);
    return true;
}
