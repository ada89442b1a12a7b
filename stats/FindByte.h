// Finding one byte in a block, as memchr does, at the speed of reading.
#pragma once

#include <cstddef>
#include <cstring>
#ifdef _WIN32
#include <emmintrin.h>
#endif

// The first `byte` among the `size` bytes at `bytes`, else nullptr. glibc's
// memchr compares many bytes at once; the C runtime of Windows programs built
// with MinGW (msvcrt) compares one at a time, which takes as long as the rest
// of the reading, so there 64 bytes are compared at once with SSE2, which
// every x86-64 processor has.
inline const unsigned char* FindByte(const unsigned char* bytes, std::size_t size,
                                     unsigned char byte) {
#ifdef _WIN32
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(byte));
    const auto equal = [&](std::size_t at) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)),
                              wanted);
    };
    std::size_t at = 0;
    // Stops at the 64 bytes that hold the first one; the byte loop below then
    // finds it among them.
    for (; at + 64 <= size; at += 64) {
        const __m128i any = _mm_or_si128(_mm_or_si128(equal(at), equal(at + 16)),
                                         _mm_or_si128(equal(at + 32), equal(at + 48)));
        if (_mm_movemask_epi8(any) != 0) break;
    }
    for (; at < size; ++at) {
        if (bytes[at] == byte) return bytes + at;
    }
    return nullptr;
#else
    return static_cast<const unsigned char*>(std::memchr(bytes, byte, size));
#endif
}
