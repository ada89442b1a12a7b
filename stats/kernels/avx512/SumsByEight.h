// The avx512 kernel's test of the adding's double sums, eight at a time.
#pragma once

#include <immintrin.h>

#include <bit>
#include <cmath>
#include <cstddef>

#include "TotalInOrder.h"
#include "kernels/Target.h"

// The adding's test of its double sums with AVX-512: AddToTotal's test eight
// sums at a time, the same comparisons on the same doubles as the AVX2 test
// (avx2/SumsByFour.h) makes four at a time, so it finds the same sums sure. Where
// it stops (at an unsure sum, or before the last few), the portable test goes
// on one at a time and finds the same unsure sum. Its operations are
// subtractions, additions, multiplications by powers of two and comparisons,
// none of which a fused multiply-add could take the place of.
//
// x86-64 only, for processors with the avx512 kernel's instructions (the
// kernel table sees to both).
namespace kernels::avx512 {

SHULAN_TARGET_AVX512 inline std::size_t SureSums(const double* sums, const double* data,
                                                 std::size_t count) {
    using namespace total_in_order;
    const __m512d powerMask = _mm512_castsi512_pd(_mm512_set1_epi64(kExponentMask));
    const __m512d smallest = _mm512_set1_pd(0x1p-961);
    const __m512d infinity = _mm512_set1_pd(HUGE_VAL);
    const __m512d bandFactor = _mm512_set1_pd(kHalfUlpLessMargin);
    const __m512d halfUlpFactor = _mm512_set1_pd(0x1p-53);
    std::size_t j = 0;
    for (; j + 8 <= count; j += 8) {
        const __m512d total = _mm512_loadu_pd(sums + j);
        const __m512d sum = _mm512_loadu_pd(sums + j + 1);
        const __m512d datum = _mm512_loadu_pd(data + j);
        const __m512d back = _mm512_sub_pd(sum, total);
        const __m512d error = _mm512_add_pd(_mm512_sub_pd(total, _mm512_sub_pd(sum, back)),
                                            _mm512_sub_pd(datum, back));
        const __m512d size = _mm512_abs_pd(sum);
        const __mmask8 inRange = _mm512_cmp_pd_mask(size, smallest, _CMP_GE_OQ) &
                                 _mm512_cmp_pd_mask(size, infinity, _CMP_LT_OQ);
        const __m512d power = _mm512_and_pd(sum, powerMask);
        const __m512d errorSize = _mm512_abs_pd(error);
        const __mmask8 within =
            _mm512_cmp_pd_mask(errorSize, _mm512_mul_pd(power, bandFactor), _CMP_LT_OQ) |
            _mm512_cmp_pd_mask(errorSize, _mm512_mul_pd(power, halfUlpFactor), _CMP_EQ_OQ);
        const __mmask8 exact = _mm512_cmp_pd_mask(error, _mm512_setzero_pd(), _CMP_EQ_OQ);
        const unsigned sure = static_cast<unsigned>((inRange & within) | exact);
        if (sure != 0xFF) {
            j += static_cast<std::size_t>(std::countr_one(sure));
            break;
        }
    }
    return SureSumsFrom(j, sums, data, count);
}

}  // namespace kernels::avx512
