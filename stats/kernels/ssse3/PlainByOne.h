// The ssse3 kernel's plain datum read from 16 bytes at once, and white space 64 bytes at once.
#pragma once

// Reading a plain datum ([+|-] digits [. digits], at most 15 digits) from 16
// bytes at once with SSSE3: one classification of all 16 bytes finds where the
// datum ends and where its point is, one shuffle lines its digits up without
// the point, and three multiply-adds turn them into an integer. That replaces
// a branch and a few instructions per byte with about sixty a datum. Also
// here: the white space of 64 bytes at once, which tells where every datum
// in them begins.
//
// Only for x86-64 processors with SSSE3: the kernel table includes it only in
// x86-64 builds and uses it only in kernels whose processors have SSSE3. The reader's
// portable scan gives the same datum for every text this one accepts and
// reads all the others.

#include <immintrin.h>

#include <bit>
#include <cstdint>

#include "DatumValue.h"
#include "kernels/Target.h"

namespace kernels::ssse3::plain_by_one {

// The shuffles that line up the digits of a datum that begins after its sign:
// Masks[n][i] takes n digits, i of them before a point, to the last n bytes
// of a vector, skipping the point (byte i); its other bytes read zero (0x80).
//   Masks[3][1] ("1.25"): 0x80 ... 0x80, 0, 2, 3
struct TLineUp {
    alignas(16) unsigned char Masks[16][16][16];
    constexpr TLineUp() : Masks() {
        for (int n = 0; n < 16; ++n)
            for (int i = 0; i < 16; ++i)
                for (int lane = 0; lane < 16; ++lane) {
                    const int k = lane - (16 - n);  // the digit this lane takes
                    Masks[n][i][lane] =
                        k < 0 ? 0x80 : static_cast<unsigned char>(k + (k >= i ? 1 : 0));
                }
    }
};
inline constexpr TLineUp kLineUp;

// Bit i set when byte i of the 16 at `q` is white space (blank, tab, LF, VT,
// FF, CR).
SHULAN_TARGET_SSSE3 __attribute__((always_inline)) inline std::uint64_t WhiteSpaceMask16(
    const unsigned char* q) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    // Tab to CR are 9 to 13: less 9, at most 4 as an unsigned byte.
    const __m128i control = _mm_sub_epi8(bytes, _mm_set1_epi8(9));
    const __m128i isControl = _mm_cmpeq_epi8(_mm_min_epu8(control, _mm_set1_epi8(4)), control);
    const __m128i isBlank = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
    return static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_or_si128(isControl, isBlank)));
}

// The same for 64 bytes, so that every datum's first byte in them is known at
// once.
SHULAN_TARGET_SSSE3 __attribute__((always_inline)) inline std::uint64_t WhiteSpaceMask64(
    const unsigned char* q) {
    return WhiteSpaceMask16(q) | WhiteSpaceMask16(q + 16) << 16 | WhiteSpaceMask16(q + 32) << 32 |
           WhiteSpaceMask16(q + 48) << 48;
}

// Reads the datum at `p` if it is plain and ends within the 16 bytes from `p`
// (so the byte after it is one of them and is neither a digit nor an exponent
// mark). Returns the byte after the datum and sets `value`, or nullptr for
// anything else. 17 bytes from `p` must be readable.
//   "-12.5 "  -> value -12.5, end at the blank
//   "1.2.3"   -> value 1.2, end at the second point (it begins the next datum)
//   "2.5e3 "  -> nullptr (an exponent)    "." -> nullptr (no digit)
SHULAN_TARGET_SSSE3 __attribute__((always_inline)) inline const unsigned char* Scan(
    const unsigned char* p, double& value) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i digits = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    // A byte is a digit when, less '0', it is at most 9 as an unsigned byte.
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digits, _mm_set1_epi8(9)), digits);
    // Bits 16 and up set: every search below stops within the 16 bytes.
    const std::uint32_t notDigit = ~static_cast<std::uint32_t>(_mm_movemask_epi8(isDigit));
    const auto dots =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.'))));

    const bool negative = p[0] == '-';
    const int signLength = (p[0] == '-') | (p[0] == '+');
    // The shifted masks keep bits at 16 and up, so the counts are at most 16.
    const int integerDigits = __builtin_ctz(notDigit >> signLength);
    const int point = signLength + integerDigits;  // where the integer digits stop
    const int hasPoint = static_cast<int>((dots >> point) & 1);
    const int fractionDigits = __builtin_ctz(notDigit >> (point + 1)) & -hasPoint;
    const int end = point + hasPoint + fractionDigits;
    const int digitCount = integerDigits + fractionDigits;
    // A datum reaching the 16th byte may go on beyond it.
    if (end >= 16 || digitCount == 0 || (p[end] | 0x20) == 'e') return nullptr;

    // The digits from after the sign, lined up at the end of the vector
    // without the point.
    const __m128i afterSign = _mm_sub_epi8(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + signLength)), _mm_set1_epi8('0'));
    const __m128i lined = _mm_shuffle_epi8(
        afterSign,
        _mm_load_si128(reinterpret_cast<const __m128i*>(kLineUp.Masks[digitCount][integerDigits])));

    // Pairs, quads and eights of digits: 10a + b, 100ab + cd, 10000abcd + efgh.
    const __m128i pairs = _mm_maddubs_epi16(
        lined, _mm_setr_epi8(10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1, 10, 1));
    const __m128i quads = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
    const __m128i eights = _mm_madd_epi16(_mm_packs_epi32(quads, quads),
                                          _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
    const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
    const std::uint64_t mantissa = (both & 0xFFFFFFFF) * 100000000 + (both >> 32);

    static constexpr double kSignOf[] = {1.0, -1.0};
    const double magnitude =
        static_cast<double>(mantissa) / datum_value_detail::kExactPowers[fractionDigits];
    value = magnitude * kSignOf[negative & (mantissa != 0)];
    return p + end;
}

}  // namespace kernels::ssse3::plain_by_one
