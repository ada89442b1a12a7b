// The avx512vbmi2 kernel's plain data read eight at a time.
#pragma once

// Reading plain data ([+|-] digits [. digits], at most 8 digits, each
// followed by white space) eight at a time with AVX-512 VBMI2: the data stay
// where they lie in a 64-byte window. Their digits are gathered by one
// compress, spread by one expand so that datum k's stand right-aligned in
// 64-bit lane k, and made integers by multiply-adds; each datum's bytes are
// a run of bits between its first byte and the white space after it, whose
// digits and fraction digits one population count per lane counts. What a
// datum is made of is checked on the window's bit masks, for all eight at
// once.
//
// The value is the 16-byte scan's: the digits (below 10^8, so exact) divided
// by the exact power of ten of the fraction digits, one correctly rounded
// division, then negated as 0 - x (which leaves "-0" reading zero).
//
// Only for x86-64 processors with AVX-512 (F, BW, CD, DQ, VL, VBMI2,
// VPOPCNTDQ) and BMI2: the kernel table uses it only in the kernel whose
// processors have them. Data it refuses are left to the other scans, from the first byte of
// the group that holds them.

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "DatumValue.h"
#include "ShortData.h"
#include "kernels/Target.h"
#include "kernels/avx512/PlainByFour.h"

namespace kernels::avx512vbmi2::plain_by_eight {

// The most digits a datum read here has: eight fill a 64-bit lane.
inline constexpr int kMostDigits = 8;

// Byte i: i; and byte i: i % 8 (its place in its 64-bit lane); and, for a
// byte shuffle, byte i: the first byte of its 64-bit lane within its
// 128-bit lane.
struct TByteTables {
    alignas(64) unsigned char Index[64];
    alignas(64) unsigned char InLane[64];
    alignas(64) unsigned char LaneFirst[64];
    constexpr TByteTables() : Index(), InLane(), LaneFirst() {
        for (int i = 0; i < 64; ++i) {
            Index[i] = static_cast<unsigned char>(i);
            InLane[i] = static_cast<unsigned char>(i % 8);
            LaneFirst[i] = static_cast<unsigned char>(i % 16 / 8 * 8);
        }
    }
};
inline constexpr TByteTables kByteTables;

// A group: the data that end in a 64-byte window (the first `most` of
// them), as bit masks, bit i for byte i of the window. The window must begin
// at white space or at a datum's first byte.
struct TWindowGroup {
    int Taken = 0;              // data in the group; 0 when none ends in the window
    bool AnyStart = false;      // whether a datum begins in the window at all
    std::uint64_t Starts = 0;   // each datum's first byte
    std::uint64_t Ends = 0;     // the white byte after each datum
    std::uint64_t LastEnd = 0;  // the white byte after the group's last datum
    std::uint64_t Bytes = 0;    // every byte of the group's data
    std::uint64_t Before = 0;   // every byte before LastEnd
};

SHULAN_TARGET_AVX512VBMI2 __attribute__((always_inline)) inline TWindowGroup GroupIn(__m512i bytes,
                                                                                     int most) {
    const std::uint64_t white = avx512::plain_by_four::WhiteSpaceMask(bytes);
    const std::uint64_t other = ~white;
    const std::uint64_t starts = other & ((white << 1) | 1);
    const std::uint64_t ends = white & (other << 1);
    TWindowGroup group;
    group.AnyStart = starts != 0;
    if (ends == 0) return group;
    group.Taken = std::min(std::popcount(ends), most);
    group.LastEnd = _pdep_u64(std::uint64_t{1} << (group.Taken - 1), ends);
    group.Before = group.LastEnd - 1;
    group.Starts = starts & group.Before;
    group.Ends = ends & (group.Before | group.LastEnd);
    group.Bytes = other & group.Before;
    return group;
}

// Lane k: the bits of the group's datum k (none past the group's data).
SHULAN_TARGET_AVX512VBMI2 __attribute__((always_inline)) inline __m512i DatumSpans(
    const TWindowGroup& group) {
    const __m512i index = _mm512_load_si512(kByteTables.Index);
    const __m512i one = _mm512_set1_epi64(1);
    const __m512i startAt = _mm512_cvtepu8_epi64(
        _mm512_castsi512_si128(_mm512_maskz_compress_epi8(group.Starts, index)));
    const __m512i endAt =
        _mm512_cvtepu8_epi64(_mm512_castsi512_si128(_mm512_maskz_compress_epi8(group.Ends, index)));
    return _mm512_sub_epi64(_mm512_sllv_epi64(one, endAt), _mm512_sllv_epi64(one, startAt));
}

// Lane k: how many bits of `mask` datum k's bytes (`span`, lane k) hold, and
// whether any.
SHULAN_TARGET_AVX512VBMI2 __attribute__((always_inline)) inline __m512i CountIn(
    __m512i span, std::uint64_t mask) {
    return _mm512_popcnt_epi64(
        _mm512_and_si512(span, _mm512_set1_epi64(static_cast<long long>(mask))));
}
SHULAN_TARGET_AVX512VBMI2 __attribute__((always_inline)) inline __mmask8 AnyIn(__m512i span,
                                                                               std::uint64_t mask) {
    return _mm512_test_epi64_mask(span, _mm512_set1_epi64(static_cast<long long>(mask)));
}

// `digits` (digit values in a row) lined up right-aligned in the 64-bit
// lanes: lane k takes as many as lane k of `counts` says (at most 8).
SHULAN_TARGET_AVX512VBMI2 __attribute__((always_inline)) inline __m512i LineUpInLanes(
    __m512i digits, __m512i counts) {
    // Byte j of a lane takes one when j + its lane's count >= 8.
    const __m512i countBytes =
        _mm512_shuffle_epi8(counts, _mm512_load_si512(kByteTables.LaneFirst));
    const __mmask64 places =
        _mm512_cmpge_epu8_mask(_mm512_add_epi8(countBytes, _mm512_load_si512(kByteTables.InLane)),
                               _mm512_set1_epi8(kMostDigits));
    return _mm512_maskz_expand_epi8(places, digits);
}

// The digit values in `lined` (each 64-bit lane eight digits, the first the
// highest) as one integer a lane: pairs and quads of digits (10a + b,
// 100ab + cd), the first quad of a lane its high part.
SHULAN_TARGET_AVX512VBMI2 __attribute__((always_inline)) inline __m512i EightDigitValues(
    __m512i lined) {
    const __m512i pairs = _mm512_maddubs_epi16(lined, _mm512_set1_epi16(0x010A));
    const __m512i quads = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x00010064));
    return _mm512_add_epi64(_mm512_mul_epu32(quads, _mm512_set1_epi64(10000)),
                            _mm512_srli_epi64(quads, 32));
}

// Why ConvertGroups stopped.
enum class TGroupsStop {
    gsLimit,    // fewer than kWindowRoom bytes were left before the limit
    gsRoom,     // fewer than eight values were left to the capacity
    gsRefused,  // a datum of the next group is not one this scan reads
};

struct TGroupsRead {
    std::size_t Count;  // the new count
    TGroupsStop Stop;
    bool AnyRead;  // whether a group was read before the stop
};

// Converts groups of up to eight data from `q` on into `values` from `count`
// on, while at least kWindowRoom bytes are left before `limit` and room for
// eight values before `capacity`. A group is the data that end in the 64
// bytes from `q` (the first eight of them); the next group starts at the
// white space after it. Where a datum of a group is refused, none of the
// group is read: `q` stays at its start (white space, or the first byte of
// its first datum). `q` must be at white space or at a datum's first byte;
// on return it is again.
SHULAN_TARGET_AVX512VBMI2 __attribute__((always_inline)) inline TGroupsRead ConvertGroups(
    const unsigned char*& q, const unsigned char* limit, double* values, std::size_t count,
    std::size_t capacity) {
    const __m512i one = _mm512_set1_epi64(1);
    bool anyRead = false;
    for (;;) {
        if (limit - q < short_data::kWindowRoom) return {count, TGroupsStop::gsLimit, anyRead};
        if (capacity - count < 8) return {count, TGroupsStop::gsRoom, anyRead};
        const __m512i bytes = _mm512_loadu_si512(reinterpret_cast<const void*>(q));
        const TWindowGroup window = GroupIn(bytes, 8);
        if (window.Taken == 0) {
            if (window.AnyStart) return {count, TGroupsStop::gsRefused, anyRead};
            q += 64;  // white space only
            continue;
        }
        const int taken = window.Taken;
        const std::uint64_t group = window.Before;
        const std::uint64_t groupStarts = window.Starts;
        const std::uint64_t datumBytes = window.Bytes;

        const __m512i digitValues = _mm512_sub_epi8(bytes, _mm512_set1_epi8('0'));
        const std::uint64_t digit = _mm512_cmple_epu8_mask(digitValues, _mm512_set1_epi8(9));
        const std::uint64_t point = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('.')) & group;
        const std::uint64_t minus = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('-')) & group;
        const std::uint64_t sign =
            minus | (_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('+')) & group);
        // From each point to the end of its datum: adding a point's bit to
        // the run of datum bytes it lies in clears the run from there on
        // (white space stops the carry). A second point in a datum is
        // outside it: its bit is set by then.
        const std::uint64_t afterPoint = datumBytes & ~(datumBytes + point);
        const std::uint64_t badBytes =
            (datumBytes & ~(digit | point | sign)) | (sign & ~groupStarts) | (point & ~afterPoint);

        // Lane k: the bits of datum k's bytes, its digits, its fraction digits.
        const __m512i span = DatumSpans(window);
        const __m512i digitCount = CountIn(span, digit);
        const __m512i fractionCount = CountIn(span, digit & afterPoint);
        // 1 to 8 digits: less one, at most 7 (none gives the largest number).
        const auto lanes = static_cast<__mmask8>((1u << taken) - 1);
        const __mmask8 badCount = _mm512_mask_cmpgt_epu64_mask(
            lanes, _mm512_sub_epi64(digitCount, one), _mm512_set1_epi64(kMostDigits - 1));
        if ((badBytes | badCount) != 0) return {count, TGroupsStop::gsRefused, anyRead};

        // The digits of all eight in a row, then datum k's in the last
        // digitCount bytes of lane k, made an integer.
        const __m512i mantissa = EightDigitValues(
            LineUpInLanes(_mm512_maskz_compress_epi8(digit & group, digitValues), digitCount));
        const __m512d powers =
            _mm512_permutex2var_pd(_mm512_loadu_pd(datum_value_detail::kExactPowers), fractionCount,
                                   _mm512_loadu_pd(datum_value_detail::kExactPowers + 8));
        const __m512d magnitude = _mm512_div_pd(_mm512_cvtepu64_pd(mantissa), powers);
        // Bit k: datum k begins with a minus sign.
        const auto negative = static_cast<__mmask8>(_pext_u64(minus, groupStarts));
        _mm512_storeu_pd(values + count,
                         _mm512_mask_sub_pd(magnitude, negative, _mm512_setzero_pd(), magnitude));
        count += static_cast<std::size_t>(taken);
        q += std::countr_zero(window.LastEnd);
        anyRead = true;
    }
}

}  // namespace kernels::avx512vbmi2::plain_by_eight
