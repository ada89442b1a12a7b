#pragma once

#include <cstddef>

#include "Avx512Scan.h"
#include "Kernel.h"
#include "PlainDataEight.h"
#include "ShortData.h"
#include "Ssse3Scan.h"

// The reader's batch scan with AVX-512 VBMI2: plain data of up to eight
// digits eight at a time (PlainDataEight.h); where a group holds anything
// else, one window of the AVX-512 scan (Avx512Scan.h) from there, whose
// results it shares, and then the groups again. Both read each datum to the
// same double as the 16-byte scan.
//
// x86-64 only, for processors with what both need (the kernel table sees to
// both).
namespace avx512_vbmi2_scan {

inline bool Available() {
    return __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("avx512vpopcntdq") &&
           avx512_scan::Available();
}

// Where a group is refused before any was read, the data are likely not the
// groups' for a while: they rest for a few windows, as the four-at-once
// groups do (`memory.EightResting`).
SHULAN_TARGET_AVX512_VBMI2 inline std::size_t ConvertShortData(
    const unsigned char*& p, const unsigned char* limit, double* values, std::size_t count,
    std::size_t capacity, bool moreBlocks, kernels::TScanMemory& memory) {
    using plain_data_eight::TGroupsStop;
    using ssse3_scan::TWindowEnd;
    const unsigned char* q = p;  // at white space or at the first byte of a datum
    TWindowEnd end = TWindowEnd::weNext;
    while (end == TWindowEnd::weNext && count < capacity && limit - q >= short_data::kWindowRoom) {
        if (memory.EightResting > 0) {
            --memory.EightResting;
        } else {
            const plain_data_eight::TGroupsRead read =
                plain_data_eight::ConvertGroups(q, limit, values, count, capacity);
            count = read.Count;
            if (read.Stop == TGroupsStop::gsLimit) break;
            if (read.Stop == TGroupsStop::gsRefused && !read.AnyRead)
                memory.EightResting = avx512_scan::kRestAfterRefusal;
        }
        end = avx512_scan::ConvertOneWindow(q, limit, values, count, capacity, memory);
    }
    p = q;
    return avx512_scan::FinishShortData(p, limit, values, count, capacity, moreBlocks, end);
}

}  // namespace avx512_vbmi2_scan
