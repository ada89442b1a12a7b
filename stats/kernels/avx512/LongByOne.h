// The avx512 kernel's long datum read from 32 bytes at once.
#pragma once

// Reading a datum of up to 17 significant digits, with or without an exponent,
// from 32 bytes at once with AVX-512 (BW, VL): doubles as programs write them
// ("-4.5035996273704961e+19", "0.48171951766801602"), which are too long for
// the 16-byte scans. One classification of the 32 bytes gives the sign, the
// digit runs, the point and the exponent mark as bit masks, whose ends are
// found by counting zero bits instead of a branch per byte; the digits are
// lined up without the point and right-aligned in the register, and three
// multiply-adds turn them into an integer. The value is then LongDatumValue's
// (the same as DatumValue's) of the same digits and power of ten as the
// portable scan takes for the same text.
//
// Only for x86-64 processors with AVX-512 (F, BW, VL) and BMI (the avx512
// kernel's target): the kernel table uses it only in a kernel whose
// processors have them. A datum it refuses is left to the portable scan,
// from its first byte.

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "DatumValue.h"
#include "EightDigits.h"
#include "kernels/Target.h"

namespace kernels::avx512::long_by_one {

// The most exponent digits this scan reads; 4-digit exponents, rare and
// mostly beyond ±340 anyway, go to the portable scan.
inline constexpr int kExponentDigits = 3;

// Reads the datum at `p`:
//   [+|-] digits [. digits] [(e|E) [+|-] 1 to 3 digits]
// with at least one digit in the mantissa, at most 17 of them from its first
// digit other than 0 on, a written exponent of at most 340, and white space
// right after it within the 32 bytes from `p` (so the datum surely ends
// there). Returns that white-space byte and sets `datum` as the portable scan
// sets it for the same text (the digits as an integer, the scale from the
// fraction digits, the written exponent), or nullptr for anything else. 41
// bytes from `p` must be readable: the 32 loaded, and the exponent's word
// read from just after them at most (the reader keeps kShortDatumRoom).
//   "-4.5035996273704961e+19\n" -> Digits 45035996273704961, Scale -16,
//                                  WrittenExponent 19, Negative
//   "0.48171951766801602 "      -> Digits 48171951766801602, Scale -17
//   "1.5e3x"                    -> nullptr (no white space after it)
//   "123456789012345678 "       -> nullptr (18 significant digits)
SHULAN_TARGET_AVX512 __attribute__((always_inline)) inline const unsigned char* Scan(
    const unsigned char* p, TScannedDatum& datum) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i digitValues = _mm256_sub_epi8(bytes, _mm256_set1_epi8('0'));
    // Bits 32 and up clear in every mask, set in notDigit: every search for
    // the end of a digit run stops at bit 32 at the latest.
    const std::uint64_t digit = _mm256_cmple_epu8_mask(digitValues, _mm256_set1_epi8(9));
    const std::uint64_t notDigit = ~digit;
    const std::uint64_t nonZero = digit & _mm256_cmpneq_epi8_mask(bytes, _mm256_set1_epi8('0'));
    const std::uint64_t point = _mm256_cmpeq_epi8_mask(bytes, _mm256_set1_epi8('.'));
    const std::uint64_t sign = _mm256_cmpeq_epi8_mask(bytes, _mm256_set1_epi8('-')) |
                               _mm256_cmpeq_epi8_mask(bytes, _mm256_set1_epi8('+'));
    // White space: tab to CR (9 to 13: less 9, at most 4 as an unsigned
    // byte) and the blank.
    const std::uint64_t white =
        _mm256_cmple_epu8_mask(_mm256_sub_epi8(bytes, _mm256_set1_epi8(9)), _mm256_set1_epi8(4)) |
        _mm256_cmpeq_epi8_mask(bytes, _mm256_set1_epi8(' '));

    const int signLength = static_cast<int>(sign & 1);
    const int pointAt = signLength + std::countr_zero(notDigit >> signLength);
    const int hasPoint = static_cast<int>((point >> pointAt) & 1);
    // Where the mantissa ends: after the fraction digits, or at pointAt.
    const int mantissaEnd =
        pointAt + hasPoint + (std::countr_zero(notDigit >> (pointAt + 1)) & -hasPoint);
    const int digitCount = mantissaEnd - signLength - hasPoint;
    // The mantissa's digits, and those from its first digit other than 0 on.
    const std::uint64_t mantissa = digit & ((std::uint64_t{1} << mantissaEnd) - 1);
    const std::uint64_t significant =
        mantissa & ~((nonZero & mantissa & -(nonZero & mantissa)) - 1);
    if (digitCount == 0 || std::popcount(significant) > kDigitsRead) return nullptr;

    // Whether there is an exponent is one branch (the compiler makes it one).
    // A third of the data of a file may have one, in no order a processor
    // could predict, yet working the exponent in by arithmetic alone, with
    // no branch, measured slower (1.08 of the time on long data).
    const std::uint64_t exponentMark = (p[mantissaEnd] | 0x20) == 'e';
    const int exponentSign = static_cast<int>((sign >> (mantissaEnd + 1)) & 1);
    const int exponentStart = mantissaEnd + 1 + exponentSign;
    const int exponentDigits = std::min(std::countr_zero(notDigit >> exponentStart), 8);
    const auto exponent = static_cast<std::int64_t>(
        eight_digits::DigitsValue(eight_digits::LoadWord(p + exponentStart), exponentDigits));
    if (exponentMark != 0 && (exponentDigits == 0 || exponentDigits > kExponentDigits ||
                              exponent > kWrittenExponentLimit))
        return nullptr;
    const std::int64_t negated = p[mantissaEnd + 1] == '-';
    const std::int64_t written =
        ((exponent ^ -negated) + negated) & -static_cast<std::int64_t>(exponentMark);
    const int end = exponentMark != 0 ? exponentStart + exponentDigits : mantissaEnd;
    if (((white >> end) & 1) == 0) return nullptr;

    // The mantissa's digit values without the point: the bytes before the
    // point move one place on, over it; then all move on to end at byte 31
    // (whole words by a permutation, the rest by shifts with the bytes of the
    // word before), so that the last 32 digits stand right-aligned (with at
    // most 17 significant digits, all but the last 17 are 0).
    const __m256i mantissaDigits =
        _mm256_maskz_mov_epi8(static_cast<__mmask32>(mantissa), digitValues);
    const __m256i movedOn = _mm256_alignr_epi8(
        mantissaDigits, _mm256_permute2x128_si256(mantissaDigits, mantissaDigits, 0x08), 15);
    const auto beforePoint = static_cast<__mmask32>(((std::uint64_t{2} << pointAt) - 1) &
                                                    -static_cast<std::uint64_t>(hasPoint));
    const __m256i joined = _mm256_mask_blend_epi8(beforePoint, mantissaDigits, movedOn);
    const int shift = 32 - mantissaEnd;
    const __m256i words =
        _mm256_sub_epi64(_mm256_setr_epi64x(0, 1, 2, 3), _mm256_set1_epi64x(shift >> 3));
    const __m256i belowWords = _mm256_sub_epi64(words, _mm256_set1_epi64x(1));
    const __m256i sameWord = _mm256_maskz_permutexvar_epi64(
        _mm256_cmpge_epi64_mask(words, _mm256_setzero_si256()), words, joined);
    const __m256i wordBelow = _mm256_maskz_permutexvar_epi64(
        _mm256_cmpge_epi64_mask(belowWords, _mm256_setzero_si256()), belowWords, joined);
    const int bits = 8 * (shift & 7);
    const __m256i lined =
        _mm256_or_si256(_mm256_sll_epi64(sameWord, _mm_cvtsi32_si128(bits)),
                        _mm256_srl_epi64(wordBelow, _mm_cvtsi32_si128(64 - bits)));
    // Pairs, quads and eights: 10a + b, 100ab + cd, 10000abcd + efgh; each
    // 128-bit half ends with two eights.
    const __m256i pairs = _mm256_maddubs_epi16(lined, _mm256_set1_epi16(0x010A));
    const __m256i quads = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00010064));
    const __m256i eights =
        _mm256_madd_epi16(_mm256_packs_epi32(quads, quads), _mm256_set1_epi32(0x00012710));
    const auto lowHalf = static_cast<std::uint64_t>(_mm256_extract_epi64(eights, 0));
    const auto highHalf = static_cast<std::uint64_t>(_mm256_extract_epi64(eights, 2));
    const std::uint64_t high = lowHalf >> 32;
    const std::uint64_t middle = highHalf & 0xFFFFFFFF;
    const std::uint64_t low = highHalf >> 32;

    datum.Digits = (high * 100000000 + middle) * 100000000 + low;
    datum.Scale = -(mantissaEnd - pointAt - hasPoint);
    datum.WrittenExponent = written;
    datum.Negative = p[0] == '-';
    return p + end;
}

}  // namespace kernels::avx512::long_by_one
