// The avx512vbmi2 kernel: the AVX-512 VBMI2 batch scan and the avx512 kernel's adding.
#pragma once

#include <algorithm>
#include <cstddef>

#include "ShortData.h"
#include "kernels/Kernel.h"
#include "kernels/Target.h"
#include "kernels/avx512/Avx512Kernel.h"
#include "kernels/avx512vbmi2/LongByFour.h"
#include "kernels/avx512vbmi2/PlainByEight.h"
#include "kernels/ssse3/Ssse3Kernel.h"

// The reader's batch scan with AVX-512 VBMI2: plain data of up to eight
// digits eight at a time (PlainByEight.h), long data (or plain ones) four at
// a time (LongByFour.h), and anything else one window of the avx512 kernel
// (avx512/Avx512Kernel.h) at a time, whose results it shares. Each reads a
// datum to the same double as the portable scan. The adding is the avx512
// kernel's.
//
// x86-64 only, for processors with what all of them need (the kernel table
// sees to both).
namespace kernels::avx512vbmi2 {

// With avx512's, every extension SHULAN_TARGET_AVX512_VBMI2 compiles for:
// VBMI for the byte permutes of LongByFour.h, CD for the leading-zero counts
// of EiselLemireByEight.h.
inline bool Available() {
    return __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx512vbmi") &&
           __builtin_cpu_supports("avx512vpopcntdq") && __builtin_cpu_supports("avx512cd") &&
           avx512::Available();
}

// What the scan keeps from one call to the next (in the reader's
// TBatchState): the avx512 kernel's windows' own, and how many groups of four
// went the last time the groups of eight read none.
struct TKept {
    avx512::TKept Windows;
    int LongGroups = 0;  // 0: none yet, as after a group of eight was read
};

// Plain data eight at a time while the groups take them. Where they refuse
// a group after reading some, the datum they stopped at is likely a rare one
// among plain data (an exponent): one window of the avx512 kernel reads on
// from there. Where they read none, the data are likely long for a while:
// groups of up to four of any form (LongByFour.h) go on, twice as many as the
// time before (two the first time, up to as many as they scan at once), so
// that long data cost few refused groups of eight; a group that those refuse
// too goes as one window of the avx512 kernel. `TKept::LongGroups` keeps the
// count from one call to the next.
SHULAN_TARGET_AVX512VBMI2 inline std::size_t ConvertBatch(const unsigned char*& p,
                                                          const unsigned char* limit,
                                                          double* values, std::size_t count,
                                                          std::size_t capacity, bool moreBlocks,
                                                          TBatchState& state) {
    using long_by_four::TGroupStop;
    using plain_by_eight::TGroupsStop;
    using ssse3::TWindowEnd;
    TKept kept = LoadKept<TKept>(state);
    const unsigned char* q = p;  // at white space or at the first byte of a datum
    TWindowEnd end = TWindowEnd::weNext;
    while (count < capacity && limit - q >= short_data::kWindowRoom) {
        const plain_by_eight::TGroupsRead read =
            plain_by_eight::ConvertGroups(q, limit, values, count, capacity);
        count = read.Count;
        if (read.Stop == TGroupsStop::gsLimit) break;
        constexpr int kMostGroups = long_by_four::TGroupScans::kMostGroups;
        int& groups = kept.LongGroups;
        if (read.AnyRead) {
            groups = 0;
        } else {
            groups = std::min(2 * std::max(groups, 1), kMostGroups);
            const TGroupStop stop = long_by_four::ConvertGroups(q, limit, values, count, capacity,
                                                                static_cast<std::size_t>(groups));
            if (stop == TGroupStop::lgRead) continue;
            if (stop == TGroupStop::lgLimit) break;
        }
        end = avx512::ConvertOneWindow(q, limit, values, count, capacity, kept.Windows);
        // Data too long for the 16-byte scan are the groups' again.
        if (end == TWindowEnd::weStop) break;
        end = TWindowEnd::weNext;
    }
    StoreKept(state, kept);
    p = q;
    return avx512::FinishBatch(p, limit, values, count, capacity, moreBlocks, end);
}

inline constexpr TAddAll AddAll = avx512::AddAll;

}  // namespace kernels::avx512vbmi2
