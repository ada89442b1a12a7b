// The avx512 kernel: the AVX-512 batch scan and the AVX-512 adding.
#pragma once

#include <cstddef>

#include "DatumValue.h"
#include "ShortData.h"
#include "TotalInOrder.h"
#include "kernels/Kernel.h"
#include "kernels/Target.h"
#include "kernels/avx512/LongByOne.h"
#include "kernels/avx512/PlainByFour.h"
#include "kernels/avx512/SumsByEight.h"
#include "kernels/ssse3/Ssse3Kernel.h"

// The reader's batch scan with AVX-512: plain data four at a time
// (PlainByFour.h), and a window's other data (and plain ones after them in
// it) by the ssse3 kernel's window, whose results it shares; the data after
// the windows, and blocks of long data, a datum at a time by the 32-byte scan
// (LongByOne.h). The four-at-once arithmetic is the 16-byte scan's, so each
// value is the same double. The adding tests its sums eight at a time
// (SumsByEight.h).
//
// x86-64 only, for processors with AVX-512 (F, BW, DQ, VL), BMI1, BMI2, POPCNT
// and SSSE3 (the kernel table sees to both).
namespace kernels::avx512 {

inline bool Available() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("popcnt") && ssse3::Available();
}

// What the scan keeps from one call to the next (in the reader's
// TBatchState): where the first datum of a window is refused, the data are
// likely long or written with exponents for a while, so the groups of four
// rest for a few windows instead of being refused in each. It is kept from
// one call to the next, as the calls of long data are often short.
struct TKept {
    int GroupsResting = 0;  // windows the groups of four still sit out
};
inline constexpr int kRestAfterRefusal = 8;

// Data a datum at a time while at least kShortDatumRoom bytes are left
// before `limit`: each by the 32-byte scan, or by the portable scan where
// that refuses; stops at a datum both refuse, leaving `p` at it (or at the
// white space before the last bytes). Returns the new count.
SHULAN_TARGET_AVX512 inline std::size_t ConvertDatumByDatum(const unsigned char*& p,
                                                            const unsigned char* limit,
                                                            double* values, std::size_t count,
                                                            std::size_t capacity) {
    using short_data::kWhiteSpace;
    const unsigned char* q = p;
    while (count < capacity) {
        while (kWhiteSpace.isWhiteSpace[*q]) ++q;
        if (limit - q < short_data::kShortDatumRoom) break;
        TScannedDatum datum;
        const unsigned char* end = long_by_one::Scan(q, datum);
        if (end == nullptr) end = short_data::ScanShortDatum(q, datum);
        if (end == nullptr) break;
        values[count++] = LongDatumValue(datum);
        q = end;
    }
    p = q;
    return count;
}

// One window from `q`: four at a time as far as the groups read, then the
// 16-byte scan's window from the first datum they leave.
SHULAN_TARGET_AVX512 __attribute__((always_inline)) inline ssse3::TWindowEnd ConvertOneWindow(
    const unsigned char*& q, const unsigned char* limit, double* values, std::size_t& count,
    std::size_t capacity, TKept& kept) {
    using ssse3::TWindowEnd;
    int& resting = kept.GroupsResting;
    if (resting > 0) {
        --resting;
    } else {
        const plain_by_four::TWindowGroups groups =
            plain_by_four::ConvertWindow(q, values + count, capacity - count);
        count += groups.Count;
        if (groups.WindowDone) return TWindowEnd::weNext;
        if (groups.Count == 0) resting = kRestAfterRefusal;
        if (limit - q < short_data::kWindowRoom) return TWindowEnd::weNext;
    }
    return ssse3::ConvertWindow(q, values, count, capacity);
}

// After the windows: the last bytes are left for after the next block has
// been read behind them (with `moreBlocks`), or read a datum at a time, as
// is the rest of a block of long data.
SHULAN_TARGET_AVX512 inline std::size_t FinishBatch(const unsigned char*& p,
                                                    const unsigned char* limit, double* values,
                                                    std::size_t count, std::size_t capacity,
                                                    bool moreBlocks, ssse3::TWindowEnd end) {
    if (end == ssse3::TWindowEnd::weStop || (moreBlocks && limit - p < short_data::kWindowRoom))
        return count;
    return ConvertDatumByDatum(p, limit, values, count, capacity);
}

SHULAN_TARGET_AVX512 inline std::size_t ConvertBatch(const unsigned char*& p,
                                                     const unsigned char* limit, double* values,
                                                     std::size_t count, std::size_t capacity,
                                                     bool moreBlocks, TBatchState& state) {
    using ssse3::TWindowEnd;
    TKept kept = LoadKept<TKept>(state);
    const unsigned char* q = p;  // at white space or at the first byte of a datum
    TWindowEnd end = TWindowEnd::weNext;
    while (end == TWindowEnd::weNext && count < capacity && limit - q >= short_data::kWindowRoom)
        end = ConvertOneWindow(q, limit, values, count, capacity, kept);
    StoreKept(state, kept);
    p = q;
    return FinishBatch(p, limit, values, count, capacity, moreBlocks, end);
}

// The adding with the test of eight sums at a time; the rest of it is the
// portable code's.
inline double AddAll(double total, const double* data, std::size_t count, double& maximum,
                     double& minimum) {
    return total_in_order::AddAll<SureSums>(total, data, count, maximum, minimum);
}

}  // namespace kernels::avx512
