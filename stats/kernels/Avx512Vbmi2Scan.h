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
// digits eight at a time (PlainDataEight.h), long data of any form four at a
// time (LongDataGroups.h), and anything else one window of the AVX-512 scan
// (Avx512Scan.h) at a time, whose results it shares. Each reads a datum to
// the same double as the portable scan.
//
// x86-64 only, for processors with what all of them need (the kernel table
// sees to both).
namespace avx512_vbmi2_scan {

// With avx512_scan's, every extension SHULAN_TARGET_AVX512_VBMI2 compiles
// for: VBMI for the byte permutes of LongDataGroups.h, CD for the leading-zero
// counts of EiselLemireEight.h.
inline bool Available() {
    return __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx512vbmi") &&
           __builtin_cpu_supports("avx512vpopcntdq") && __builtin_cpu_supports("avx512cd") &&
           avx512_scan::Available();
}

// Plain data eight at a time while the groups take them. Where they refuse
// a group after reading some, the datum they stopped at is likely a rare one
// among plain data (an exponent): one window of the AVX-512 scan reads on
// from there. Where they read none, the data are likely long for a while:
// groups of up to four of any form (LongDataGroups.h) go on, twice as many
// as the time before (up to as many as they scan at once), so that long data
// cost few refused groups of eight; a group that those refuse too goes as
// one window of the AVX-512 scan. `memory.LongGroups` keeps the count from
// one call to the next.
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
        if (read.AnyRead) {
            groups = 1;
        } else {
            groups = std::min(2 * groups, kMostGroups);
            const TGroupStop stop = long_data_groups::ConvertGroups(
                q, limit, values, count, capacity, static_cast<std::size_t>(groups));
            if (stop == TGroupStop::lgRead) continue;
            if (stop == TGroupStop::lgLimit) break;
        }
        end = avx512_scan::ConvertOneWindow(q, limit, values, count, capacity, memory);
        // Data too long for the 16-byte scan are the groups' again.
        if (end == TWindowEnd::weStop) break;
        end = TWindowEnd::weNext;
    }
    p = q;
    return avx512_scan::FinishShortData(p, limit, values, count, capacity, moreBlocks, end);
}

}  // namespace avx512_vbmi2_scan
