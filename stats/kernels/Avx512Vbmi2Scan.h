#pragma once

#include <algorithm>
#include <cstddef>

#include "Avx512Scan.h"
#include "Kernel.h"
#include "LongDataGroups.h"
#include "PlainDataEight.h"
#include "ShortData.h"
#include "Ssse3Scan.h"

// The reader's batch scan with AVX-512 VBMI2: plain data of up to eight
// digits eight at a time (PlainDataEight.h), data of any form four at a time
// (LongDataGroups.h), and where a group of four holds anything else, one
// window of the AVX-512 scan (Avx512Scan.h) from there, whose results it
// shares. Each reads a datum to the same double as the portable scan.
//
// x86-64 only, for processors with what all of them need (the kernel table
// sees to both).
namespace avx512_vbmi2_scan {

inline bool Available() {
    return __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx512vpopcntdq") &&
           avx512_scan::Available();
}

// Plain data eight at a time while the groups take them; a group they
// refuse goes as groups of up to four data of any form (LongDataGroups.h),
// and a group that refuses too as one window of the AVX-512 scan. The
// groups of four go on for one group after the eight read some, and for
// twice as many as the last time (up to as many as they scan at once) after
// the eight read none: long data then cost few refused groups of eight.
// `memory.LongGroups` keeps the count from one call to the next.
SHULAN_TARGET_AVX512_VBMI2 inline std::size_t ConvertShortData(
    const unsigned char*& p, const unsigned char* limit, double* values, std::size_t count,
    std::size_t capacity, bool moreBlocks, kernels::TScanMemory& memory) {
    using long_data_groups::TGroupStop;
    using plain_data_eight::TGroupsStop;
    using ssse3_scan::TWindowEnd;
    const unsigned char* q = p;  // at white space or at the first byte of a datum
    TWindowEnd end = TWindowEnd::weNext;
    while (count < capacity && limit - q >= short_data::kWindowRoom) {
        const plain_data_eight::TGroupsRead read =
            plain_data_eight::ConvertGroups(q, limit, values, count, capacity);
        count = read.Count;
        if (read.Stop == TGroupsStop::gsLimit) break;
        constexpr int kMostGroups = long_data_groups::TGroupScans::kMostGroups;
        int& groups = memory.LongGroups;
        groups = read.AnyRead ? 1 : std::min(2 * groups, kMostGroups);
        const TGroupStop stop = long_data_groups::ConvertGroups(q, limit, values, count, capacity,
                                                                static_cast<std::size_t>(groups));
        if (stop == TGroupStop::lgRead) continue;
        if (stop == TGroupStop::lgLimit) break;
        end = avx512_scan::ConvertOneWindow(q, limit, values, count, capacity, memory);
        // Data too long for the 16-byte scan are the groups' again.
        if (end == TWindowEnd::weStop) break;
        end = TWindowEnd::weNext;
    }
    p = q;
    return avx512_scan::FinishShortData(p, limit, values, count, capacity, moreBlocks, end);
}

}  // namespace avx512_vbmi2_scan
