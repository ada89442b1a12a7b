// The instruction-set target attributes of the kernels, one macro per kernel.
#pragma once

// The instruction sets a kernel's code is compiled for, one macro a kernel,
// named here only. A function marked with one is compiled for that set
// whatever the build's own flags; the kernel table calls it only where the
// processor has the set (each kernel's Available), so the rest of the engine
// stays portable.
//
// x86-64 only: only the kernel table's x86-64 rows include the headers that
// use them.
//
//   SHULAN_TARGET_SSSE3 inline std::uint64_t WhiteSpaceMask16(const unsigned char* q);

#define SHULAN_TARGET_SSSE3 __attribute__((target("ssse3")))

#define SHULAN_TARGET_AVX2 __attribute__((target("avx2")))

#define SHULAN_TARGET_AVX512 \
    __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl,bmi,bmi2,popcnt,ssse3")))

#define SHULAN_TARGET_AVX512VBMI2                                                    \
    __attribute__((                                                                  \
        target("avx512f,avx512bw,avx512cd,avx512dq,avx512vl,avx512vbmi,avx512vbmi2," \
               "avx512vpopcntdq,bmi,bmi2,popcnt,ssse3")))
