#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "DataBytes.h"
#include "DatumValue.h"
#include "EightDigits.h"
#include "PlainDataAvx512.h"
#include "PlainDatum16.h"

// The reader's fast paths: a short datum read in one go where the bytes in
// memory surely hold all of it, and the loops that convert such data one
// after the other (portable, and 64 bytes at a time with SSSE3 or AVX-512). They never
// cross the end of the bytes they are given; the reader reads what they
// leave (longer data, block ends, bad bytes) byte by byte.
namespace short_data {

inline constexpr bool IsDigit(int c) {
    return static_cast<unsigned>(c - '0') < 10u;
}

// One lookup per byte instead of six comparisons in the skipping loop.
struct WhiteSpaceTable {
    bool isWhiteSpace[256] = {};
    constexpr WhiteSpaceTable() {
        for (int c = 0; c < 256; ++c) isWhiteSpace[c] = data_bytes::IsWhiteSpace(c);
    }
};
inline constexpr WhiteSpaceTable kWhiteSpace;

// The short-datum scan looks at fewer bytes than this from where it starts:
// a datum it accepts is at most 52 bytes (sign, 17 zeros, point, 8 zeros, 17
// digits, exponent mark, sign, 4 exponent digits, the byte that stops it)
// plus the 8-byte word loaded after its last digit run; one it refuses for
// too many digits is given up after 1 sign, 17 digits, 1 point, 8 zeros and
// 24 digits plus a word (runs are loaded a word at a time, and an integer
// run of more than 17 digits is refused at once). So with this many bytes
// left before the block end, a datum it accepts surely ended inside the
// block.
inline constexpr std::ptrdiff_t kShortDatumRoom = 64;
inline constexpr int kShortExponentDigits = 4;
inline constexpr int kShortLeadingZeros = 8;
// Windows of 64 bytes at a time need this many bytes before the block end:
// the window, then the room of a short datum that begins at its last byte.
inline constexpr std::ptrdiff_t kWindowRoom = 64 + kShortDatumRoom;

inline constexpr std::uint64_t kPowersOfTen[] = {1,      10,      100,      1000,     10000,
                                                 100000, 1000000, 10000000, 100000000};

// Takes the digits that follow `p`, eight at a time, until the run ends or
// more than 17 have been taken (at most 24), so that a run too long to keep
// is noticed without walking it to its end. Adds them to `digits` (which may
// wrap around then) and returns how many were taken.
inline __attribute__((always_inline)) int TakeShortDigitRun(const unsigned char*& p,
                                                            std::uint64_t& digits) {
    int count = 0;
    for (;;) {
        const std::uint64_t word = eight_digits::LoadWord(p);
        const int run = eight_digits::LeadingDigitCount(word);
        if (run > 0) digits = digits * kPowersOfTen[run] + eight_digits::DigitsValue(word, run);
        p += run;
        count += run;
        if (run < 8 || count > kDigitsRead) return count;
    }
}

// Scans the common short datum at `p` in one go, without block ends to watch:
// at most 17 mantissa digits (so none is dropped) and a written exponent of at
// most 4 digits within ±340. Returns the byte after the datum and sets
// `datum`, or nullptr for anything else, which the general scan then reads
// from the same byte: both scans give the same datum for every text this one
// accepts.
// Always inlined: it is the per-datum path of both the one-thread run and the
// pipelined run's workers, and a call per datum costs a tenth of the scan.
inline __attribute__((always_inline)) const unsigned char* ScanShortDatum(const unsigned char* p,
                                                                          TScannedDatum& datum) {
    datum.Negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    std::uint64_t digits = 0;
    const int integerCount = TakeShortDigitRun(p, digits);
    // Digits may have wrapped around past 17 digits; the datum is refused then.
    if (integerCount > kDigitsRead) return nullptr;
    // Zeros before the first other digit are not significant: "0.000123"
    // has three significant digits. Up to kShortLeadingZeros of them after
    // the point are skipped; any further ones count.
    int significant = digits == 0 ? 0 : integerCount;
    int fractionCount = 0;
    bool anyDigit = integerCount > 0;
    if (*p == '.') {
        ++p;
        int zeros = 0;
        if (digits == 0)
            while (*p == '0' && zeros < kShortLeadingZeros) ++p, ++zeros;
        const int fractionRun = TakeShortDigitRun(p, digits);
        fractionCount = zeros + fractionRun;
        significant += fractionRun;
        anyDigit = anyDigit || fractionCount > 0;
    }
    if (!anyDigit || significant > kDigitsRead) return nullptr;
    std::int64_t written = 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        const bool exponentNegative = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        int exponentDigits = 0;
        while (IsDigit(*p) && exponentDigits <= kShortExponentDigits) {
            written = written * 10 + (*p++ - '0');
            ++exponentDigits;
        }
        if (exponentDigits == 0 || exponentDigits > kShortExponentDigits) return nullptr;
        if (written > kWrittenExponentLimit) return nullptr;
        if (exponentNegative) written = -written;
    }
    datum.Digits = digits;
    datum.Scale = -fractionCount;
    datum.WrittenExponent = written;
    return p;
}

// Converts the short data from `p` on while they lie well inside the block
// (at least kShortDatumRoom bytes before `limit`), into `values` from `count`
// up to `capacity`. Stops at the first datum the short scan refuses, leaving
// `p` at it (or at the white space before the block's last bytes). Returns the
// new count. The loops of 64-byte windows below read the same data faster
// where the processor has SSSE3 or AVX-512.
inline std::size_t ConvertShortData(const unsigned char*& p, const unsigned char* limit,
                                    double* values, std::size_t count, std::size_t capacity) {
    const unsigned char* q = p;
    while (count < capacity) {
        while (kWhiteSpace.isWhiteSpace[*q]) ++q;
        if (limit - q < kShortDatumRoom) break;
        TScannedDatum datum;
        const unsigned char* end = ScanShortDatum(q, datum);
        if (end == nullptr) break;
        values[count++] = DatumValue(datum);
        q = end;
    }
    p = q;
    return count;
}

#if SHULAN_HAS_PLAIN_DATUM_16

// How a window of the vector scans ended.
enum class TWindowEnd {
    weNext,      // go on with the next window, from `q`
    weStop,      // the batch is full, or `q` is at a datum the short scans refuse
    weLongData,  // every datum was too long for the 16-byte scan
};

// One window of the SSSE3 scan, 64 bytes from `q`: the white space of the
// whole window is found first, so every datum in it is known to begin just
// after white space without waiting for the datum before it to be read; the
// processor then reads several at once. A datum is taken as far as the short
// scans take it; where that is not the white space before the next datum
// ("1-2", "1.2.3"), the next window starts just after it, as the greedy scan
// goes on from there. `q` is at white space or at the first byte of a datum.
__attribute__((target("ssse3"), always_inline)) inline TWindowEnd ConvertWindowSsse3(
    const unsigned char*& q, double* values, std::size_t& count, std::size_t capacity) {
    const std::uint64_t whiteSpace = plain_datum_16::WhiteSpaceMask64(q);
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
            tooLong ? nullptr : plain_datum_16::Scan(datumStart, values[count]);
        ++(end != nullptr ? plain : others);
        if (end == nullptr) {
            TScannedDatum datum;
            end = ScanShortDatum(datumStart, datum);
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

// The loops of windows below convert the short data from `p` on into `values`
// from `count` up to `capacity`, like ConvertShortData, and return the new
// count. With `moreBlocks`, the last kWindowRoom bytes are left for after the
// next block has been read behind them; without, they go a datum at a time, as
// does the rest of a block of long data.
__attribute__((target("ssse3"))) inline std::size_t ConvertShortDataSsse3(
    const unsigned char*& p, const unsigned char* limit, double* values, std::size_t count,
    std::size_t capacity, bool moreBlocks) {
    const unsigned char* q = p;  // at white space or at the first byte of a datum
    TWindowEnd end = TWindowEnd::weNext;
    while (end == TWindowEnd::weNext && count < capacity && limit - q >= kWindowRoom)
        end = ConvertWindowSsse3(q, values, count, capacity);
    p = q;
    if (end == TWindowEnd::weStop || (moreBlocks && limit - q < kWindowRoom)) return count;
    return ConvertShortData(p, limit, values, count, capacity);
}

#if SHULAN_HAS_PLAIN_DATA_AVX512
// The same with AVX-512: plain data four at a time, and a window's other data
// (and plain ones after them in it) by the SSSE3 window.
//
// Where the first datum of a window is refused, the data are likely long or
// written with exponents for a while: the groups then rest for a few windows
// instead of being refused in each. `resting` (windows still to go without the
// groups) is kept by the caller from one call to the next, as the calls of
// long data are often short.
SHULAN_TARGET_AVX512 inline std::size_t ConvertShortDataAvx512(const unsigned char*& p,
                                                               const unsigned char* limit,
                                                               double* values, std::size_t count,
                                                               std::size_t capacity,
                                                               bool moreBlocks, int& resting) {
    constexpr int kRestAfterRefusal = 8;
    const unsigned char* q = p;  // at white space or at the first byte of a datum
    TWindowEnd end = TWindowEnd::weNext;
    while (end == TWindowEnd::weNext && count < capacity && limit - q >= kWindowRoom) {
        if (resting > 0) {
            --resting;
        } else {
            const plain_data_avx512::TWindowGroups groups =
                plain_data_avx512::ConvertWindow(q, values + count, capacity - count);
            count += groups.Count;
            if (groups.WindowDone) continue;
            if (groups.Count == 0) resting = kRestAfterRefusal;
            if (limit - q < kWindowRoom) break;
        }
        end = ConvertWindowSsse3(q, values, count, capacity);
    }
    p = q;
    if (end == TWindowEnd::weStop || (moreBlocks && limit - q < kWindowRoom)) return count;
    return ConvertShortData(p, limit, values, count, capacity);
}
#endif
#endif

}  // namespace short_data
