// Eight decimal digits read at once from a 64-bit word.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Reading up to eight decimal digits at once from a 64-bit word, without a
// branch per byte: short data end at unpredictable places, and a mispredicted
// loop exit per datum costs more than the arithmetic below.
// Both functions need 8 readable bytes at `p`; the reader's block keeps zero
// bytes after its data for that.
namespace eight_digits {

inline std::uint64_t LoadWord(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;  // little-endian: p[0] is the lowest byte
}

// The number of digit bytes at the start of the word, 0 to 8.
//   "12.5    " -> 2      "98765432" -> 8      "x1234567" -> 0
// A byte b has its top bit set in (b + 0x46) when b > '9', and in (b - 0x30)
// when b < '0'; carries and borrows only run upwards from a non-digit, so the
// lowest flagged byte is exactly the first non-digit.
inline int LeadingDigitCount(std::uint64_t word) {
    const std::uint64_t flags =
        ((word + 0x4646464646464646) | (word - 0x3030303030303030)) & 0x8080808080808080;
    return flags == 0 ? 8 : std::countr_zero(flags) / 8;
}

// The value of the first `count` (0 to 8) digits of the word.
//   "12.5    ", 2 -> 12      "98765432", 8 -> 98765432      "x1234567", 0 -> 0
// Shifting the digits to the top of the word turns the unused bytes into
// leading zeros, then pairs, quads and the two halves are combined by
// multiplication. The shift is made in two halves, so that a count of 0
// shifts every byte out (one shift by 64 bits would not) without a branch.
inline std::uint64_t DigitsValue(std::uint64_t word, int count) {
    const int shift = 4 * (8 - count);
    std::uint64_t v = ((word - 0x3030303030303030) << shift) << shift;
    v = (v * 10) + (v >> 8);
    v = (((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
         (((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
        32;
    return v;
}

}  // namespace eight_digits
