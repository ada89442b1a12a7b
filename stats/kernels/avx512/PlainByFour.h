// The avx512 kernel's plain data read four at a time, and white space 64 bytes at once.
#pragma once

// Reading plain data ([+|-] digits [. digits], at most 15 digits, each
// followed by white space) four at a time with AVX-512: each datum's 16 bytes
// fill one 128-bit lane, and every step after that (classifying the bytes,
// lining the digits up without the point, the multiply-adds, the conversion
// to double and the division by a power of ten) is done once for all four.
// The positions inside the lanes are worked out on 64-bit masks, 16 bits a
// lane, where an addition finds the end of a run of digits in all four lanes
// at once. The arithmetic is that of the 16-byte scan, so each value is the
// same double.
//
// Only for x86-64 processors with AVX-512 (F, BW, DQ, VL) and BMI2: the
// kernel table includes it only in x86-64 builds and uses it only in kernels
// whose processors have them. A datum this scan refuses is left to the datum-by-datum
// scans, from its first byte.

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "DatumValue.h"
#include "kernels/Target.h"

namespace kernels::avx512::plain_by_four {

// Bit i set when byte i of `bytes` is white space (blank, tab, LF, VT, FF, CR).
SHULAN_TARGET_AVX512 __attribute__((always_inline)) inline std::uint64_t WhiteSpaceMask(
    __m512i bytes) {
    // Tab to CR are 9 to 13: less 9, at most 4 as an unsigned byte.
    return _mm512_cmple_epu8_mask(_mm512_sub_epi8(bytes, _mm512_set1_epi8(9)),
                                  _mm512_set1_epi8(4)) |
           _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(' '));
}

// Masks of four 16-bit lanes: bit 0 of each, all but bit 15, bit 15.
inline constexpr std::uint64_t kLaneFirst = 0x0001000100010001;
inline constexpr std::uint64_t kLaneLow15 = 0x7FFF7FFF7FFF7FFF;
inline constexpr std::uint64_t kLaneTop = 0x8000800080008000;

// Where each part of the four data lies, bit i of lane k for byte i of datum
// k, and which lanes hold a datum this scan reads.
struct TLaneLayout {
    std::uint64_t Sign;            // a leading sign
    std::uint64_t IntegerDigits;   // the digits before the point
    std::uint64_t Digits;          // all digits of the datum
    std::uint64_t End;             // the byte after the datum, one a lane
    std::uint64_t RefusedTopBits;  // bit 15 of every lane this scan refuses
};

// `digit`, `point`, `sign` and `white` classify the bytes of the four lanes.
// Runs are found by addition: adding bit j to a run of ones that starts at j
// clears the run and sets the bit after it. Bit 15 of each lane is kept out of
// the runs, so no carry leaves a lane (a datum reaching byte 15 is too long
// anyway: its end must be in the lane).
inline constexpr TLaneLayout LayOut(std::uint64_t digit, std::uint64_t point, std::uint64_t sign,
                                    std::uint64_t white) {
    const std::uint64_t leading = (digit | sign) & kLaneLow15;
    // The sign and the digits from byte 0 on.
    const std::uint64_t integerRun = leading & ~(leading + kLaneFirst);
    const std::uint64_t afterInteger = integerRun + kLaneFirst;
    const std::uint64_t pointAt = afterInteger & point & kLaneLow15;
    const std::uint64_t fractionStart = pointAt << 1;
    const std::uint64_t fractionDigits = digit & kLaneLow15;
    const std::uint64_t fraction = fractionDigits & ~(fractionDigits + fractionStart);
    TLaneLayout layout;
    layout.Sign = sign;
    layout.IntegerDigits = integerRun & ~sign;
    layout.Digits = layout.IntegerDigits | fraction;
    layout.End = (afterInteger & ~pointAt) | (fraction + fractionStart);
    // Refused: the datum is not followed by white space (an exponent, a
    // second point or sign, a bad byte, or more than 15 bytes), or has no
    // digit. Each test sets bit 15 of its lane; no sum crosses a lane.
    const std::uint64_t badEnd = layout.End & ~white;
    const std::uint64_t endRefused = (((badEnd & kLaneLow15) + kLaneLow15) | badEnd) & kLaneTop;
    const std::uint64_t noDigit = ~(layout.Digits + kLaneLow15) & kLaneTop;
    layout.RefusedTopBits = endRefused | noDigit;
    return layout;
}

// Byte j of every lane: j - 16.
struct TLessSixteen {
    alignas(64) signed char Bytes[64];
    constexpr TLessSixteen() : Bytes() {
        for (int i = 0; i < 64; ++i) Bytes[i] = static_cast<signed char>(i % 16 - 16);
    }
};
inline constexpr TLessSixteen kLessSixteen;

// The number of set bits of each lane of `mask`, in the low 64 bits of the
// lane (the high 64 bits hold part of it).
SHULAN_TARGET_AVX512 __attribute__((always_inline)) inline __m512i CountPerLane(
    std::uint64_t mask) {
    const __m512i sums =
        _mm512_sad_epu8(_mm512_maskz_mov_epi8(mask, _mm512_set1_epi8(1)), _mm512_setzero_si512());
    return _mm512_add_epi64(sums, _mm512_bsrli_epi128(sums, 8));
}

// The values of the four data in `bytes` (lane k: the 16 bytes from datum k's
// first byte) laid out by `layout`, value k from lane k. Lanes the layout
// refuses give some value.
SHULAN_TARGET_AVX512 __attribute__((always_inline)) inline __m256d LaneValues(
    __m512i bytes, const TLaneLayout& layout) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i digits = _mm512_sub_epi8(bytes, _mm512_set1_epi8('0'));
    const __m512i digitCount = CountPerLane(layout.Digits);
    const __m512i integerCount = CountPerLane(layout.IntegerDigits);
    // Byte j of a lane takes the datum's digit k = j - (16 - n) (n digits),
    // which is byte k + s (s: sign length), or k + s + 1 past the point;
    // bytes with no digit (k < 0) read zero.
    const __m512i n = _mm512_shuffle_epi8(digitCount, zero);
    const __m512i i = _mm512_shuffle_epi8(integerCount, zero);
    const __m512i s =
        _mm512_shuffle_epi8(_mm512_maskz_mov_epi8(layout.Sign, _mm512_set1_epi8(1)), zero);
    const __m512i k = _mm512_add_epi8(n, _mm512_load_si512(kLessSixteen.Bytes));
    const __m512i taken = _mm512_add_epi8(k, s);
    const __m512i from =
        _mm512_mask_sub_epi8(taken, _mm512_cmpge_epi8_mask(k, i), taken, _mm512_set1_epi8(-1));
    const __m512i lined = _mm512_maskz_shuffle_epi8(_mm512_cmpge_epi8_mask(k, zero), digits, from);

    // Pairs, quads and eights of digits: 10a + b, 100ab + cd, 10000abcd + efgh;
    // then the two eights of each lane make its integer.
    const __m512i pairs = _mm512_maddubs_epi16(lined, _mm512_set1_epi16(0x010A));
    const __m512i quads = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00010064));
    const __m512i eights =
        _mm512_madd_epi16(_mm512_packs_epi32(quads, quads), _mm512_set1_epi32(0x00012710));
    // (The zero-masked forms, with every lane kept, are the plain
    // instructions; GCC 12's unmasked ones warn falsely under sanitizers.)
    const __m512i mantissa =
        _mm512_add_epi64(_mm512_maskz_mul_epu32(0xFF, eights, _mm512_set1_epi64(100000000)),
                         _mm512_maskz_srli_epi64(0xFF, eights, 32));

    // Exact below 2^53, then one division by an exact power of ten: the
    // correctly rounded quotient, as the 16-byte scan forms it. The four
    // values (the low half of each lane) are first gathered into 256 bits,
    // where the division costs half as much as in 512.
    // (Zero-masked forms that keep every lane, as above.)
    const __m512i evenHalves = _mm512_setr_epi64(0, 2, 4, 6, 0, 2, 4, 6);
    const __m256i fourMantissas = _mm512_maskz_extracti64x4_epi64(
        0x0F, _mm512_maskz_permutexvar_epi64(0xFF, evenHalves, mantissa), 0);
    const __m512i fractionCount = _mm512_maskz_permutexvar_epi64(
        0xFF, evenHalves, _mm512_sub_epi64(digitCount, integerCount));
    const __m512d powersLow = _mm512_loadu_pd(datum_value_detail::kExactPowers);
    const __m512d powersHigh = _mm512_loadu_pd(datum_value_detail::kExactPowers + 8);
    const __m256d magnitude =
        _mm256_div_pd(_mm256_cvtepu64_pd(fourMantissas),
                      _mm512_maskz_extractf64x4_pd(
                          0x0F, _mm512_permutex2var_pd(powersLow, fractionCount, powersHigh), 0));
    // Negated as 0 - x, which leaves "-0" reading zero, as in the other scans.
    const __mmask8 negative = static_cast<__mmask8>(
        _pext_u32(_mm512_cmpeq_epi64_mask(_mm512_and_si512(bytes, _mm512_set1_epi64(0xFF)),
                                          _mm512_set1_epi64('-')),
                  0x55));
    return _mm256_mask_sub_pd(magnitude, negative, _mm256_setzero_pd(), magnitude);
}

// What ConvertWindow did.
struct TWindowGroups {
    std::size_t Count;  // values written
    bool WindowDone;    // every datum that begins in the window was read
};

// Converts the data that begin in the 64 bytes from `q`, four at a time, into
// `values` (room for `room`, which must be at least 4 to convert anything).
// On return `q` is at white space after the data read; where the window was
// not done, at the first byte of the first datum not read (refused, or no
// room for four more). `q` must be at white space or at a datum's first byte,
// with 80 bytes from it readable.
SHULAN_TARGET_AVX512 __attribute__((always_inline)) inline TWindowGroups ConvertWindow(
    const unsigned char*& q, double* values, std::size_t room) {
    const std::uint64_t whiteSpace =
        WhiteSpaceMask(_mm512_loadu_si512(reinterpret_cast<const void*>(q)));
    // First bytes of data: not white space, with white space (or the window's
    // start) before them.
    std::uint64_t starts = ~whiteSpace & ((whiteSpace << 1) | 1);
    std::size_t count = 0;
    std::ptrdiff_t next = 64;  // where the next window begins
    while (starts != 0) {
        if (room - count < 4) {
            q += std::countr_zero(starts);
            return {count, false};
        }
        const auto used = static_cast<std::size_t>(std::min(std::popcount(starts), 4));
        const std::uint64_t groupStarts = starts;
        // Fewer than four data left: the last one fills the other lanes.
        int start[4];
        start[0] = std::countr_zero(starts);
        for (int lane = 1; lane < 4; ++lane) {
            starts &= starts - 1;
            start[lane] = starts != 0 ? std::countr_zero(starts) : start[lane - 1];
        }
        starts &= starts - 1;

        auto lane = [q](int at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + at));
        };
        __m512i bytes = _mm512_castsi128_si512(lane(start[0]));
        bytes = _mm512_inserti32x4(bytes, lane(start[1]), 1);
        bytes = _mm512_inserti32x4(bytes, lane(start[2]), 2);
        bytes = _mm512_inserti32x4(bytes, lane(start[3]), 3);

        const std::uint64_t digit = _mm512_cmple_epu8_mask(
            _mm512_sub_epi8(bytes, _mm512_set1_epi8('0')), _mm512_set1_epi8(9));
        const std::uint64_t point = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('.'));
        const std::uint64_t sign = (_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('-')) |
                                    _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('+'))) &
                                   kLaneFirst;
        const TLaneLayout layout = LayOut(digit, point, sign, WhiteSpaceMask(bytes));

        // All four values are stored; only those of the data read count.
        _mm256_storeu_pd(values + count, LaneValues(bytes, layout));
        if (layout.RefusedTopBits != 0) {
            const int read = std::countr_zero(layout.RefusedTopBits) / 16;
            count += static_cast<std::size_t>(read);
            // Lane `read` holds the datum of the read-th start (indexing
            // `start` instead keeps the array in memory, and the loop slower).
            q += std::countr_zero(_pdep_u64(std::uint64_t{1} << read, groupStarts));
            return {count, false};
        }
        count += used;
        // The last lane holds the last datum read; it may run past the window.
        const std::ptrdiff_t lastEnd = start[3] + std::countr_zero(layout.End >> 48);
        if (lastEnd > next) next = lastEnd;
    }
    q += next;
    return {count, true};
}

}  // namespace kernels::avx512::plain_by_four
