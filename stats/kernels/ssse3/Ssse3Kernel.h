// The ssse3 kernel: SSSE3 batch scan of 64-byte windows, portable adding.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "DatumValue.h"
#include "ShortData.h"
#include "kernels/Kernel.h"
#include "kernels/Target.h"
#include "kernels/portable/PortableKernel.h"
#include "kernels/ssse3/PlainByOne.h"

// The ssse3 kernel: the reader's batch scan with SSSE3, windows of 64 bytes,
// each datum in them read from its 16 bytes at once (PlainByOne.h) where it
// is plain and fits them, by the portable short-datum scan where it is not. Every datum it
// reads is one the portable scan reads to the same end and value; where a
// window meets a datum neither takes, it stops there, and the reader's
// datum-by-datum scan goes on from that byte. The adding is the portable one.
//
// x86-64 only, for processors with SSSE3 (the kernel table sees to both).
namespace kernels::ssse3 {

inline bool Available() {
    return __builtin_cpu_supports("ssse3");
}

// How a window ended.
enum class TWindowEnd {
    weNext,      // go on with the next window, from `q`
    weStop,      // the batch is full, or `q` is at a datum the short scans refuse
    weLongData,  // every datum was long (too long for the 16-byte scan)
};

// One window, 64 bytes from `q`: the white space of the whole window is found
// first, so every datum in it is known to begin just after white space
// without waiting for the datum before it to be read; the processor then
// reads several at once. A datum is taken as far as the short scans take it;
// where that is not the white space before the next datum ("1-2", "1.2.3"),
// the next window starts just after it, as the greedy scan goes on from
// there. `q` is at white space or at the first byte of a datum.
SHULAN_TARGET_SSSE3 __attribute__((always_inline)) inline TWindowEnd ConvertWindow(
    const unsigned char*& q, double* values, std::size_t& count, std::size_t capacity) {
    using short_data::kWhiteSpace;
    const std::uint64_t whiteSpace = plain_by_one::WhiteSpaceMask64(q);
    // First bytes of data: not white space, with white space (or the
    // window's start) before them.
    std::uint64_t starts = ~whiteSpace & ((whiteSpace << 1) | 1);
    const unsigned char* next = q + 64;
    int plain = 0;   // data of this window the vector scan read
    int others = 0;  // and those it left to the eight-digit scan
    while (starts != 0) {
        const int start = std::countr_zero(starts);
        const unsigned char* datumStart = q + start;
        starts &= starts - 1;
        if (count == capacity) {
            q = datumStart;
            return TWindowEnd::weStop;
        }
        // Plain data of up to 15 digits at once; the rest (exponents,
        // longer data) by the eight-digit scan. A datum with no white
        // space in the 16 bytes from its start, seen in the window, is
        // too long for the first: it goes straight to the second.
        const std::uint64_t after = whiteSpace >> start;
        const bool tooLong = after != 0 && (after & 0xFFFF) == 0;
        const unsigned char* end =
            tooLong ? nullptr : plain_by_one::Scan(datumStart, values[count]);
        ++(end != nullptr ? plain : others);
        if (end == nullptr) {
            TScannedDatum datum;
            end = short_data::ScanShortDatum(datumStart, datum);
            if (end == nullptr) {
                q = datumStart;
                return TWindowEnd::weStop;
            }
            values[count] = DatumValue(datum);
        }
        ++count;
        if (!kWhiteSpace.isWhiteSpace[*end]) {
            next = end;  // another datum, or a bad byte, follows at once
            break;
        }
        if (end > next) next = end;  // the window's last datum ran past it
    }
    q = next;
    // Data that are all too long for the vector scan (doubles written in
    // full) read faster without the windows.
    return plain == 0 && others >= 2 ? TWindowEnd::weLongData : TWindowEnd::weNext;
}

// Windows while at least short_data::kWindowRoom bytes are left; with
// `moreBlocks`, the last of them are left for after the next block has been
// read behind them; without, they go a datum at a time by the portable scan,
// as does the rest of a block of long data.
SHULAN_TARGET_SSSE3 inline std::size_t ConvertBatch(const unsigned char*& p,
                                                    const unsigned char* limit, double* values,
                                                    std::size_t count, std::size_t capacity,
                                                    bool moreBlocks, TBatchState& /*state*/) {
    using short_data::kWindowRoom;
    const unsigned char* q = p;  // at white space or at the first byte of a datum
    TWindowEnd end = TWindowEnd::weNext;
    while (end == TWindowEnd::weNext && count < capacity && limit - q >= kWindowRoom)
        end = ConvertWindow(q, values, count, capacity);
    p = q;
    if (end == TWindowEnd::weStop || (moreBlocks && limit - q < kWindowRoom)) return count;
    return short_data::ConvertShortData(p, limit, values, count, capacity);
}

inline constexpr TAddAll AddAll = portable::AddAll;

}  // namespace kernels::ssse3
