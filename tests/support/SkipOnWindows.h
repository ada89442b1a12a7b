// Skips the rest of a test on Windows, saying why: for what Windows lacks (a
// POSIX shell's pipelines, /dev/full, locales named by LC_ALL, a tab in a
// file name). Elsewhere it does nothing.
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#define SKIP_ON_WINDOWS(reason) GTEST_SKIP() << (reason)
#else
#define SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif
