// The avx512vbmi2 kernel's long data (or plain ones) read four at a time.
#pragma once

// Reading up to four data of any of the reader's forms at once with AVX-512
// VBMI2, where they lie in a 64-byte window:
//   [+|-] digits [. digits] [(e|E) [+|-] 1 to 8 digits]
// with at most 32 mantissa digits, all but the last 19 of them zeros, fewer
// than 10^17 as an integer (so at most 17 significant ones), each followed
// by white space. Doubles as programs write them ("-4.5035996273704961e+19",
// "0.48171951766801602", "-0.0052953247746168625") are the common case.
//
// As the eight-at-once scan does (PlainByEight.h), the parts of every
// datum are found on the window's bit masks: from an exponent mark to the
// datum's end, the rest the mantissa, from a point to the mantissa's end its
// fraction. One compress gathers the mantissa digits of all four, two
// expands line each datum's up right-aligned in 32 bytes of its own, and
// multiply-adds make them integers; the exponents' digits the same way in a
// 64-bit lane each. Each datum's integer, fraction digits and written
// exponent are then what the portable scan takes from the same text, and
// its value is LongDatumValue's (the Eisel-Lemire step, eight data at once
// by EiselLemireByEight.h).
//
// Only for x86-64 processors with what the eight-at-once scan needs: the
// kernel table sees to it. A group with anything else is left to the other
// scans, from its first byte.

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "DatumValue.h"
#include "ShortData.h"
#include "kernels/Target.h"
#include "kernels/avx512vbmi2/EiselLemireByEight.h"
#include "kernels/avx512vbmi2/PlainByEight.h"

namespace kernels::avx512vbmi2::long_by_four {

inline constexpr int kMostData = 4;  // two a 512-bit register, in two registers
// Right-aligned in 32 bytes; all but the last 19 must be zeros (as the
// leading zeros of "0.00020801490890220027"), so that 64 bits hold the
// integer.
inline constexpr int kFieldBytes = 32;
inline constexpr int kMostMantissaDigits = kFieldBytes;
inline constexpr int kMostSignificantPlaces = 19;
// Eight fill a 64-bit lane; the value's rules take any written exponent.
inline constexpr int kMostExponentDigits = 8;
// Integers of 17 digits at most: beyond, the portable scan drops digits.
inline constexpr std::uint64_t kDigitsBound = 100000000000000000;

// For byte shuffles that spread lane values over bytes: byte i takes byte
// 8 * (datum of byte i) of a vector of 64-bit lanes, the datum being i / 32
// in the first register and 2 + i / 32 in the second.
struct TSpreadTables {
    alignas(64) unsigned char First[64];
    alignas(64) unsigned char Second[64];
    alignas(64) unsigned char InField[64];  // byte i: its place in its 32 bytes
    alignas(64) unsigned char Leading[64];  // all ones where a field must hold 0
    constexpr TSpreadTables() : First(), Second(), InField(), Leading() {
        for (int i = 0; i < 64; ++i) {
            First[i] = static_cast<unsigned char>(8 * (i / 32));
            Second[i] = static_cast<unsigned char>(8 * (2 + i / 32));
            InField[i] = static_cast<unsigned char>(i % kFieldBytes);
            Leading[i] = i % kFieldBytes < kFieldBytes - kMostSignificantPlaces ? 0xFF : 0;
        }
    }
};
inline constexpr TSpreadTables kSpreadTables;

// Lane k of each 256-bit half: the weight of digits 8k to 8k + 7 of a
// right-aligned 32-digit field (the first eight are always 0 here).
SHULAN_TARGET_AVX512VBMI2 __attribute__((always_inline)) inline __m512i FieldWeights() {
    return _mm512_setr_epi64(0, 10000000000000000, 100000000, 1, 0, 10000000000000000, 100000000,
                             1);
}

// The integers of the two 32-digit fields in `lined`, each in every lane of
// its 256-bit half.
SHULAN_TARGET_AVX512VBMI2 __attribute__((always_inline)) inline __m512i FieldValues(__m512i lined) {
    const __m512i parts =
        _mm512_mullo_epi64(plain_by_eight::EightDigitValues(lined), FieldWeights());
    const __m512i pairs = _mm512_add_epi64(parts, _mm512_shuffle_epi32(parts, _MM_PERM_BADC));
    return _mm512_add_epi64(pairs, _mm512_permutex_epi64(pairs, 0x4E));
}

// `digits` (digit values in a row) lined up in the two 32-byte fields of a
// register, right-aligned: the field of byte i takes as many as lane
// spread[i] / 8 of `counts` says.
SHULAN_TARGET_AVX512VBMI2 __attribute__((always_inline)) inline __m512i LineUpInFields(
    __m512i digits, __m512i counts, const unsigned char* spread) {
    const __m512i countBytes = _mm512_permutexvar_epi8(_mm512_load_si512(spread), counts);
    const __mmask64 places = _mm512_cmpge_epu8_mask(
        _mm512_add_epi8(countBytes, _mm512_load_si512(kSpreadTables.InField)),
        _mm512_set1_epi8(32));
    return _mm512_maskz_expand_epi8(places, digits);
}

enum class TGroupStop {
    lgRead,     // a group was read (or white space skipped); `q` is after it
    lgLimit,    // fewer than kWindowRoom bytes are left before the limit
    lgRoom,     // fewer than four values are left to the capacity
    lgRefused,  // a datum of the group is not one this scan reads
};

// What the groups scanned, datum i at [i], for converting afterwards in one
// loop: a group's lanes are stored as they are, so each array has room for
// a register more than the data.
struct TGroupScans {
    static constexpr std::size_t kMostGroups = 32;
    static constexpr std::size_t kRoom = kMostGroups * kMostData;
    alignas(64) std::uint64_t Digits[kRoom + 8];
    alignas(64) std::int64_t Fractions[kRoom + 8];
    alignas(64) std::int64_t Written[kRoom + 8];
    alignas(64) std::int64_t Negative[kRoom + 8];
};

// Scans the group of data that end in the 64 bytes from `q` (the first four
// of them) into `scans` from `scanned` on (below `room`), and leaves `q` at
// the white space after it; or scans nothing, leaving `q` where it was. `q`
// must be at white space or at a datum's first byte.
SHULAN_TARGET_AVX512VBMI2 __attribute__((always_inline)) inline TGroupStop ScanGroup(
    const unsigned char*& q, const unsigned char* limit, TGroupScans& scans, std::size_t& scanned,
    std::size_t room) {
    if (limit - q < short_data::kWindowRoom) return TGroupStop::lgLimit;
    if (room - scanned < kMostData) return TGroupStop::lgRoom;
    const __m512i bytes = _mm512_loadu_si512(reinterpret_cast<const void*>(q));
    const plain_by_eight::TWindowGroup window = plain_by_eight::GroupIn(bytes, kMostData);
    if (window.Taken == 0) {
        if (window.AnyStart) return TGroupStop::lgRefused;
        q += 64;  // white space only
        return TGroupStop::lgRead;
    }
    const int taken = window.Taken;
    const std::uint64_t group = window.Before;
    const std::uint64_t groupStarts = window.Starts;
    const std::uint64_t datumBytes = window.Bytes;

    const __m512i digitValues = _mm512_sub_epi8(bytes, _mm512_set1_epi8('0'));
    const std::uint64_t digit = _mm512_cmple_epu8_mask(digitValues, _mm512_set1_epi8(9)) & group;
    const std::uint64_t point = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('.')) & group;
    const std::uint64_t minus = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('-')) & group;
    const std::uint64_t sign =
        minus | (_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('+')) & group);
    // 'e' and 'E' differ in one bit.
    const std::uint64_t mark =
        _mm512_cmpeq_epi8_mask(_mm512_or_si512(bytes, _mm512_set1_epi8(0x20)),
                               _mm512_set1_epi8('e')) &
        group;
    // From each mark to its datum's end, and from each point to its
    // mantissa's end (the mark stops that run): adding a bit to the run it
    // lies in clears the run from there on. A second mark or point in a
    // datum is outside what the first one cleared.
    const std::uint64_t exponentPart = datumBytes & ~(datumBytes + mark);
    const std::uint64_t mantissaPart = datumBytes & ~exponentPart;
    const std::uint64_t afterPoint = mantissaPart & ~(mantissaPart + point);
    const std::uint64_t exponentSigns = mark << 1;
    const std::uint64_t badBytes = (datumBytes & ~(digit | point | sign | mark)) |
                                   (sign & ~(groupStarts | exponentSigns)) | (point & ~afterPoint) |
                                   (mark & ~exponentPart);

    // Lane k: the bits of datum k's bytes, and its counts of digits.
    const __m512i index = _mm512_load_si512(plain_by_eight::kByteTables.Index);
    const __m512i one = _mm512_set1_epi64(1);
    const __m512i span = plain_by_eight::DatumSpans(window);
    const std::uint64_t mantissaDigits = digit & mantissaPart;
    const std::uint64_t exponentDigits = digit & exponentPart;
    const __m512i mantissaCount = plain_by_eight::CountIn(span, mantissaDigits);
    const __m512i fractionCount = plain_by_eight::CountIn(span, digit & afterPoint);
    const __m512i exponentCount = plain_by_eight::CountIn(span, exponentDigits);
    const __mmask8 withExponent = plain_by_eight::AnyIn(span, mark);
    const __mmask8 exponentNegative = plain_by_eight::AnyIn(span, exponentSigns & minus);

    // 1 to 32 mantissa digits, and 1 to 8 exponent digits after a mark
    // (none without one): less one, each count is at most its bound less one.
    const auto lanes = static_cast<__mmask8>((1u << taken) - 1);
    const __mmask8 badMantissa = _mm512_mask_cmpgt_epu64_mask(
        lanes, _mm512_sub_epi64(mantissaCount, one), _mm512_set1_epi64(kMostMantissaDigits - 1));
    const __mmask8 badExponent =
        _mm512_mask_cmpgt_epu64_mask(withExponent & lanes, _mm512_sub_epi64(exponentCount, one),
                                     _mm512_set1_epi64(kMostExponentDigits - 1));
    if ((badBytes | badMantissa | badExponent) != 0) return TGroupStop::lgRefused;

    // Mantissa digits: data 0 and 1 in the first register, 2 and 3 in the
    // second, each right-aligned in its 32 bytes. The second register's
    // digits follow the first two data's.
    const __m512i gathered = _mm512_maskz_compress_epi8(mantissaDigits, digitValues);
    const std::uint64_t secondFrom = _pdep_u64(std::uint64_t{4}, groupStarts);
    const int firstTwoDigits = std::popcount(mantissaDigits & (secondFrom - 1));
    const __m512i rest = _mm512_permutexvar_epi8(
        _mm512_add_epi8(index, _mm512_set1_epi8(static_cast<char>(firstTwoDigits))), gathered);
    const __m512i firstFields = LineUpInFields(gathered, mantissaCount, kSpreadTables.First);
    const __m512i secondFields = LineUpInFields(rest, mantissaCount, kSpreadTables.Second);
    // A field's integer has room for its last 19 places only (FieldWeights
    // leave its first eight out, and more would not fit 64 bits): the places
    // before them must hold zeros.
    const __m512i leading = _mm512_load_si512(kSpreadTables.Leading);
    const __mmask64 digitsTooHigh =
        _mm512_test_epi8_mask(firstFields, leading) | _mm512_test_epi8_mask(secondFields, leading);
    const __m512i integers = _mm512_permutex2var_epi64(FieldValues(firstFields),
                                                       _mm512_setr_epi64(0, 4, 8, 12, 0, 0, 0, 0),
                                                       FieldValues(secondFields));
    const __mmask8 tooManyDigits =
        _mm512_mask_cmpge_epu64_mask(lanes, integers, _mm512_set1_epi64(kDigitsBound));
    if ((tooManyDigits | digitsTooHigh) != 0) return TGroupStop::lgRefused;

    // Exponent digits, right-aligned in datum k's 64-bit lane.
    const __m512i exponents = plain_by_eight::EightDigitValues(plain_by_eight::LineUpInLanes(
        _mm512_maskz_compress_epi8(exponentDigits, digitValues), exponentCount));
    const __m512i written =
        _mm512_mask_sub_epi64(exponents, exponentNegative, _mm512_setzero_si512(), exponents);

    _mm512_storeu_si512(scans.Digits + scanned, integers);
    _mm512_storeu_si512(scans.Fractions + scanned, fractionCount);
    _mm512_storeu_si512(scans.Written + scanned, written);
    const auto negative = static_cast<__mmask8>(_pext_u64(minus, groupStarts));
    _mm512_storeu_si512(scans.Negative + scanned, _mm512_maskz_mov_epi64(negative, one));
    scanned += static_cast<std::size_t>(taken);
    q += std::countr_zero(window.LastEnd);
    return TGroupStop::lgRead;
}

// Reads up to `groups` groups (at most TGroupScans::kMostGroups) from `q` into
// `values` from `count` on (below `capacity`): all are scanned first, then
// converted eight at a time, in a loop whose length the processor
// predicts, as it could not predict a loop over each group's data. Returns
// why the groups stopped: lgRead when all were read.
SHULAN_TARGET_AVX512VBMI2 __attribute__((always_inline)) inline TGroupStop ConvertGroups(
    const unsigned char*& q, const unsigned char* limit, double* values, std::size_t& count,
    std::size_t capacity, std::size_t groups) {
    TGroupScans scans;
    std::size_t scanned = 0;
    const std::size_t room = std::min(capacity - count, TGroupScans::kRoom);
    TGroupStop stop = TGroupStop::lgRead;
    for (std::size_t group = 0; group < groups && stop == TGroupStop::lgRead; ++group)
        stop = ScanGroup(q, limit, scans, scanned, room);
    for (std::size_t i = 0; i < scanned; i += 8) {
        const std::size_t left = scanned - i;
        const auto lanes = static_cast<__mmask8>(left >= 8 ? 0xFF : (1u << left) - 1);
        eisel_lemire_by_eight::Values(scans.Digits + i, scans.Fractions + i, scans.Written + i,
                                      scans.Negative + i, lanes, values + count + i);
    }
    count += scanned;
    return stop;
}

}  // namespace kernels::avx512vbmi2::long_by_four
