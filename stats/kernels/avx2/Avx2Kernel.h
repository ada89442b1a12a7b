// The avx2 kernel: the ssse3 kernel's batch scan, the adding with AVX2.
#pragma once

#include <cstddef>

#include "TotalInOrder.h"
#include "kernels/avx2/SumsByFour.h"
#include "kernels/ssse3/Ssse3Kernel.h"

// For processors with AVX2 but not the AVX-512 the wider kernels need: the
// scan is the ssse3 kernel's (compiled a second time for AVX2 it gained
// about 1 %, not worth a second copy), the adding tests its sums four at a time (SumsByFour.h).
//
// x86-64 only (the kernel table sees to it).
namespace kernels::avx2 {

inline bool Available() {
    return __builtin_cpu_supports("avx2") && ssse3::Available();
}

inline constexpr TConvertBatch ConvertBatch = ssse3::ConvertBatch;

// The adding with that test; the rest of it is the portable code's.
inline double AddAll(double total, const double* data, std::size_t count, double& maximum,
                     double& minimum) {
    return total_in_order::AddAll<SureSums>(total, data, count, maximum, minimum);
}

}  // namespace kernels::avx2
