// The reader's fast path: short data scanned and converted in one go.
#pragma once

#include <cstddef>
#include <cstdint>

#include "DataBytes.h"
#include "DatumValue.h"
#include "EightDigits.h"

// The reader's fast paths: a short datum read in one go where the bytes in
// memory surely hold all of it, and the portable loop that converts such data
// one after the other (the kernels in kernels/ read them several bytes at a
// time where the processor can, and hand on to these what they do not take).
// They never cross the end of the bytes they are given; the reader reads what
// they leave (longer data, block ends, bad bytes) byte by byte.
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
// The reader reads the next block behind the bytes left once fewer remain.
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
        // No branch on the run's length, which varies from datum to datum.
        digits = digits * kPowersOfTen[run] + eight_digits::DigitsValue(word, run);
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
    p += *p == '-' || *p == '+';
    std::uint64_t digits = 0;
    const int integerCount = TakeShortDigitRun(p, digits);
    // Digits may have wrapped around past 17 digits; the datum is refused then.
    if (integerCount > kDigitsRead) return nullptr;
    // Zeros before the first other digit are not significant: "0.000123"
    // has three significant digits. Up to kShortLeadingZeros of them after
    // the point are skipped; any further ones count.
    int significant = integerCount & -static_cast<int>(digits != 0);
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
        p += *p == '-' || *p == '+';
        int exponentDigits = 0;
        while (IsDigit(*p) && exponentDigits <= kShortExponentDigits) {
            written = written * 10 + (*p++ - '0');
            ++exponentDigits;
        }
        if (exponentDigits == 0 || exponentDigits > kShortExponentDigits) return nullptr;
        if (written > kWrittenExponentLimit) return nullptr;
        written = (written ^ -std::int64_t{exponentNegative}) + exponentNegative;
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
// new count. The kernels' loops of 64-byte windows read the same data faster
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

}  // namespace short_data
