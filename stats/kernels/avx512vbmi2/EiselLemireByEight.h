// The avx512vbmi2 kernel's Eisel-Lemire step, eight values at a time.
#pragma once

// The Eisel-Lemire step (DatumValue.h's EiselLemireStep, fast_float's
// compute_float) for eight data at once with AVX-512: the same product of the
// normalised digits with the same 64-bit power of five from the library's
// table, the same shifts and the same rounding, in 64-bit lanes. The 64 by
// 64-bit product is made of four 32 by 32-bit ones. A lane the step would
// take any other way (a second product for more precision, a product whose
// low half is all ones, a subnormal or infinite result, a possible tie) or
// that the rules decide before the step (no digit other than 0, a written
// exponent beyond +-340) is left to LongDatumValue, one datum at a time; so
// every value is LongDatumValue's.
//
// Only for x86-64 processors with AVX-512 F, CD, DQ and BW (the kernel that
// uses it needs more).

#include <immintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>

#include "DatumValue.h"
#include "kernels/Target.h"

namespace kernels::avx512vbmi2::eisel_lemire_by_eight {

// The step's constants for doubles (fast_float's binary_format<double>).
inline constexpr int kSmallestPowerOfFive = fast_float::powers::smallest_power_of_five;
inline constexpr int kLargestPowerOfFive = fast_float::powers::largest_power_of_five;
inline constexpr int kRoundToEvenFrom = -4;  // min_exponent_round_to_even
inline constexpr int kRoundToEvenTo = 23;    // max_exponent_round_to_even
inline constexpr int kInfinitePower = 0x7FF;
static_assert(fast_float::binary_format<double>::min_exponent_round_to_even() == kRoundToEvenFrom &&
              fast_float::binary_format<double>::max_exponent_round_to_even() == kRoundToEvenTo &&
              fast_float::binary_format<double>::infinite_power() == kInfinitePower);

// The values of `lanes` of the eight data whose digits, fraction digits,
// written exponents and signs (0 or 1) stand from `digits`, `fractions`,
// `written` and `negative` into `values`.
SHULAN_TARGET_AVX512VBMI2 __attribute__((always_inline)) inline void Values(
    const std::uint64_t* digits, const std::int64_t* fractions, const std::int64_t* written,
    const std::int64_t* negative, __mmask8 lanes, double* values) {
    const __m512i w = _mm512_loadu_si512(digits);
    const __m512i writtenExponent = _mm512_loadu_si512(written);
    const __m512i q = _mm512_sub_epi64(writtenExponent, _mm512_loadu_si512(fractions));
    const __m512i zero = _mm512_setzero_si512();
    // Lanes the step takes here: digits other than 0, a written exponent
    // within +-340 and a power of ten in the library's table.
    const __m512i limit = _mm512_set1_epi64(kWrittenExponentLimit);
    __mmask8 here = lanes & _mm512_cmpneq_epu64_mask(w, zero) &
                    _mm512_cmple_epi64_mask(writtenExponent, limit) &
                    _mm512_cmpge_epi64_mask(writtenExponent, _mm512_sub_epi64(zero, limit)) &
                    _mm512_cmpge_epi64_mask(q, _mm512_set1_epi64(kSmallestPowerOfFive)) &
                    _mm512_cmple_epi64_mask(q, _mm512_set1_epi64(kLargestPowerOfFive));

    const __m512i leadingZeros = _mm512_lzcnt_epi64(w);
    const __m512i normal = _mm512_sllv_epi64(w, leadingZeros);
    // The high 64 bits of the 128-bit power of five (lanes not taken here
    // read nothing).
    const __m512i index =
        _mm512_slli_epi64(_mm512_sub_epi64(q, _mm512_set1_epi64(kSmallestPowerOfFive)), 1);
    // Without optimisation GCC's header makes the gather a macro that turns the
    // mask into a char, which -Wsign-conversion would flag in this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-conversion"
    const __m512i power = _mm512_mask_i64gather_epi64(
        zero, here, index,
        reinterpret_cast<const long long*>(fast_float::powers::power_of_five_128), 8);
#pragma GCC diagnostic pop

    // normal × power, 128 bits, from four 32 by 32-bit products.
    const __m512i low32 = _mm512_set1_epi64(0xFFFFFFFF);
    const __m512i normalHigh = _mm512_srli_epi64(normal, 32);
    const __m512i powerHigh = _mm512_srli_epi64(power, 32);
    const __m512i lowLow = _mm512_mul_epu32(normal, power);
    const __m512i lowHigh = _mm512_mul_epu32(normal, powerHigh);
    const __m512i highLow = _mm512_mul_epu32(normalHigh, power);
    const __m512i highHigh = _mm512_mul_epu32(normalHigh, powerHigh);
    const __m512i middle = _mm512_add_epi64(
        _mm512_add_epi64(_mm512_srli_epi64(lowLow, 32), _mm512_and_si512(lowHigh, low32)),
        _mm512_and_si512(highLow, low32));
    const __m512i productHigh = _mm512_add_epi64(
        _mm512_add_epi64(highHigh, _mm512_srli_epi64(lowHigh, 32)),
        _mm512_add_epi64(_mm512_srli_epi64(highLow, 32), _mm512_srli_epi64(middle, 32)));
    const __m512i productLow =
        _mm512_or_si512(_mm512_slli_epi64(middle, 32), _mm512_and_si512(lowLow, low32));
    // The library multiplies by the power's low half too where the product's
    // 9 low bits of its high half are all ones, and treats a low half of all
    // ones apart: both are left to it.
    const __m512i precisionMask = _mm512_set1_epi64(0x1FF);
    here &= static_cast<__mmask8>(
        _mm512_cmpneq_epi64_mask(_mm512_and_si512(productHigh, precisionMask), precisionMask) &
        _mm512_cmpneq_epi64_mask(productLow, _mm512_set1_epi64(-1)));

    const __m512i upperBit = _mm512_srli_epi64(productHigh, 63);
    __m512i mantissa =
        _mm512_srlv_epi64(productHigh, _mm512_add_epi64(upperBit, _mm512_set1_epi64(9)));
    // ((152170 + 65536) q >> 16) + 63 + upperbit - lz + 1023, q within 32 bits.
    __m512i power2 = _mm512_add_epi64(
        _mm512_srai_epi64(_mm512_mul_epi32(q, _mm512_set1_epi64(152170 + 65536)), 16),
        _mm512_sub_epi64(_mm512_add_epi64(upperBit, _mm512_set1_epi64(63 + 1023)), leadingZeros));
    // Subnormal results, and possible ties, go the library's way.
    here &= _mm512_cmpgt_epi64_mask(power2, zero);
    // (The tie lanes' complement as a mask of eight: ~ alone works on an int.)
    here &= static_cast<__mmask8>(
        ~(_mm512_cmple_epu64_mask(productLow, _mm512_set1_epi64(1)) &
          _mm512_cmpge_epi64_mask(q, _mm512_set1_epi64(kRoundToEvenFrom)) &
          _mm512_cmple_epi64_mask(q, _mm512_set1_epi64(kRoundToEvenTo)) &
          _mm512_cmpeq_epi64_mask(_mm512_and_si512(mantissa, _mm512_set1_epi64(3)),
                                  _mm512_set1_epi64(1))));
    mantissa = _mm512_srli_epi64(
        _mm512_add_epi64(mantissa, _mm512_and_si512(mantissa, _mm512_set1_epi64(1))), 1);
    const __m512i hidden = _mm512_set1_epi64(std::int64_t{1} << 52);
    const __mmask8 carried =
        _mm512_cmpge_epu64_mask(mantissa, _mm512_set1_epi64(std::int64_t{2} << 52));
    mantissa = _mm512_mask_mov_epi64(mantissa, carried, hidden);
    power2 = _mm512_mask_add_epi64(power2, carried, power2, _mm512_set1_epi64(1));
    here &= _mm512_cmplt_epi64_mask(power2, _mm512_set1_epi64(kInfinitePower));
    const __m512i bits = _mm512_or_si512(
        _mm512_or_si512(_mm512_andnot_si512(hidden, mantissa), _mm512_slli_epi64(power2, 52)),
        _mm512_slli_epi64(_mm512_loadu_si512(negative), 63));
    _mm512_mask_storeu_pd(values, here, _mm512_castsi512_pd(bits));

    for (unsigned rest = lanes & ~here; rest != 0; rest &= rest - 1) {
        const int k = std::countr_zero(rest);
        TScannedDatum datum;
        datum.Digits = digits[k];
        datum.Scale = -fractions[k];
        datum.WrittenExponent = written[k];
        datum.Negative = negative[k] != 0;
        values[k] = LongDatumValue(datum);
    }
}

}  // namespace kernels::avx512vbmi2::eisel_lemire_by_eight
