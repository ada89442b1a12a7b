# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 GCC in its POSIX
# threads flavour (std::thread), whose long double is the x87 80-bit real the
# sums need. Programs and tests run here under Wine (wine64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# ctest runs the cross-built tests under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run-under-wine.sh)
# Windows 10 and later: the wide-character and console calls used are there.
# Windows keeps the stack 16-byte aligned and GCC cannot align it further, so
# the AVX kernels' vectors spilled to the stack are moved unaligned (the
# assembler rewrites the aligned moves), or they would fault.
set(windows_flags "-D_WIN32_WINNT=0x0A00 -DUNICODE -D_UNICODE -Wa,-muse-unaligned-vector-move")
set(CMAKE_C_FLAGS_INIT "${windows_flags}")
set(CMAKE_CXX_FLAGS_INIT "${windows_flags}")
# The programs need nothing but Windows' own DLLs: the C++ runtime, libgcc and
# winpthreads are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
