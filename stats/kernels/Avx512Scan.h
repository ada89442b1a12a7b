#pragma once

#include <cstddef>

#include "Kernel.h"
#include "LongDatum32.h"
#include "PlainDataAvx512.h"
#include "ShortData.h"
#include "Ssse3Scan.h"

// The reader's batch scan with AVX-512: plain data four at a time
// (PlainDataAvx512.h), and a window's other data (and plain ones after them
// in it) by the SSSE3 window, whose results it shares. The four-at-once
// arithmetic is the 16-byte scan's, so each value is the same double.
//
// x86-64 only, for processors with AVX-512 (F, BW, DQ, VL), BMI1, BMI2, POPCNT
// and SSSE3 (the kernel table sees to both).
namespace avx512_scan {

inline bool Available() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("popcnt") && ssse3_scan::Available();
}

// Data a datum at a time while at least kShortDatumRoom bytes are left
// before `limit`: each by the 32-byte scan, or by the portable scan where
// that refuses; stops at a datum both refuse, leaving `p` at it (or at the
// white space before the last bytes). Returns the new count.
SHULAN_TARGET_AVX512 inline std::size_t ConvertLongData(const unsigned char*& p,
                                                        const unsigned char* limit, double* values,
                                                        std::size_t count, std::size_t capacity) {
    using short_data::kWhiteSpace;
    const unsigned char* q = p;
    while (count < capacity) {
        while (kWhiteSpace.isWhiteSpace[*q]) ++q;
        if (limit - q < short_data::kShortDatumRoom) break;
        TScannedDatum datum;
        const unsigned char* end = long_datum_32::Scan(q, datum);
        if (end == nullptr) end = short_data::ScanShortDatum(q, datum);
        if (end == nullptr) break;
        values[count++] = LongDatumValue(datum);
        q = end;
    }
    p = q;
    return count;
}

// Where the first datum of a window is refused, the data are likely long or
// written with exponents for a while: the groups then rest for a few windows
// instead of being refused in each. `memory.GroupsResting` (windows still to
// go without the groups) is kept from one call to the next, as the calls of
// long data are often short.
inline constexpr int kRestAfterRefusal = 8;

// One window from `q`: four at a time as far as the groups read, then the
// 16-byte scan's window from the first datum they leave.
SHULAN_TARGET_AVX512 __attribute__((always_inline)) inline ssse3_scan::TWindowEnd ConvertOneWindow(
    const unsigned char*& q, const unsigned char* limit, double* values, std::size_t& count,
    std::size_t capacity, kernels::TScanMemory& memory) {
    using ssse3_scan::TWindowEnd;
    int& resting = memory.GroupsResting;
    if (resting > 0) {
        --resting;
    } else {
        const plain_data_avx512::TWindowGroups groups =
            plain_data_avx512::ConvertWindow(q, values + count, capacity - count);
        count += groups.Count;
        if (groups.WindowDone) return TWindowEnd::weNext;
        if (groups.Count == 0) resting = kRestAfterRefusal;
        if (limit - q < short_data::kWindowRoom) return TWindowEnd::weNext;
    }
    return ssse3_scan::ConvertWindow(q, values, count, capacity);
}

// After the windows: the last bytes are left for after the next block has
// been read behind them (with `moreBlocks`), or read a datum at a time, as
// is the rest of a block of long data.
SHULAN_TARGET_AVX512 inline std::size_t FinishShortData(const unsigned char*& p,
                                                        const unsigned char* limit, double* values,
                                                        std::size_t count, std::size_t capacity,
                                                        bool moreBlocks,
                                                        ssse3_scan::TWindowEnd end) {
    if (end == ssse3_scan::TWindowEnd::weStop ||
        (moreBlocks && limit - p < short_data::kWindowRoom))
        return count;
    return ConvertLongData(p, limit, values, count, capacity);
}

SHULAN_TARGET_AVX512 inline std::size_t ConvertShortData(const unsigned char*& p,
                                                         const unsigned char* limit, double* values,
                                                         std::size_t count, std::size_t capacity,
                                                         bool moreBlocks,
                                                         kernels::TScanMemory& memory) {
    using ssse3_scan::TWindowEnd;
    const unsigned char* q = p;  // at white space or at the first byte of a datum
    TWindowEnd end = TWindowEnd::weNext;
    while (end == TWindowEnd::weNext && count < capacity && limit - q >= short_data::kWindowRoom)
        end = ConvertOneWindow(q, limit, values, count, capacity, memory);
    p = q;
    return FinishShortData(p, limit, values, count, capacity, moreBlocks, end);
}

}  // namespace avx512_scan
