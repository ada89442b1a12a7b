// The avx2 kernel's test of the adding's double sums, four at a time.
#pragma once

#include <immintrin.h>

#include <bit>
#include <cmath>
#include <cstddef>

#include "TotalInOrder.h"
#include "kernels/Target.h"

// The adding's test of its double sums with AVX2: AddToTotal's test four sums
// at a time, the same comparisons on the same doubles, so it finds the same
// sums sure. Where it stops (at an unsure sum, or before the last few), the
// portable test goes on one at a time and finds the same unsure sum. Its
// arithmetic, compiled here for AVX2, rounds every operation as the portable
// code does: the target enables no fused multiply-add that a multiplication
// and an addition could be contracted into.
//
// x86-64 only, for processors with AVX2 (the kernel table sees to both).
// Its test, SureSums, takes four sums at a time.
namespace kernels::avx2 {

SHULAN_TARGET_AVX2 inline std::size_t SureSums(const double* sums, const double* data,
                                               std::size_t count) {
    using namespace total_in_order;
    const __m256d sizeMask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m256d powerMask = _mm256_castsi256_pd(_mm256_set1_epi64x(kExponentMask));
    const __m256d smallest = _mm256_set1_pd(0x1p-961);
    const __m256d infinity = _mm256_set1_pd(HUGE_VAL);
    const __m256d bandFactor = _mm256_set1_pd(kHalfUlpLessMargin);
    const __m256d halfUlpFactor = _mm256_set1_pd(0x1p-53);
    std::size_t j = 0;
    for (; j + 4 <= count; j += 4) {
        const __m256d total = _mm256_loadu_pd(sums + j);
        const __m256d sum = _mm256_loadu_pd(sums + j + 1);
        const __m256d datum = _mm256_loadu_pd(data + j);
        const __m256d back = _mm256_sub_pd(sum, total);
        const __m256d error = _mm256_add_pd(_mm256_sub_pd(total, _mm256_sub_pd(sum, back)),
                                            _mm256_sub_pd(datum, back));
        const __m256d size = _mm256_and_pd(sum, sizeMask);
        const __m256d inRange = _mm256_and_pd(_mm256_cmp_pd(size, smallest, _CMP_GE_OQ),
                                              _mm256_cmp_pd(size, infinity, _CMP_LT_OQ));
        const __m256d power = _mm256_and_pd(sum, powerMask);
        const __m256d errorSize = _mm256_and_pd(error, sizeMask);
        const __m256d within =
            _mm256_or_pd(_mm256_cmp_pd(errorSize, _mm256_mul_pd(power, bandFactor), _CMP_LT_OQ),
                         _mm256_cmp_pd(errorSize, _mm256_mul_pd(power, halfUlpFactor), _CMP_EQ_OQ));
        const __m256d exact = _mm256_cmp_pd(error, _mm256_setzero_pd(), _CMP_EQ_OQ);
        const int sure = _mm256_movemask_pd(_mm256_or_pd(_mm256_and_pd(inRange, within), exact));
        if (sure != 15) {
            j += static_cast<std::size_t>(std::countr_one(static_cast<unsigned>(sure)));
            break;
        }
    }
    return SureSumsFrom(j, sums, data, count);
}

}  // namespace kernels::avx2
